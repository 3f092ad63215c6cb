// The checks of a project's lines that need its plug-ins' types, made once the project is read:
// a group of a type that no plug-in registers, an Info line of a type that keeps no info
// objects or that no plug-in registers, an Info line whose settings leave integers unread.
// The host's tree builder and the native project builder both refuse a project with these
// texts, at these lines.
#pragma once

#include <cstddef>
#include <string>

#include "host/lumbra/core/project_tree.h"

namespace lumbra {

// "<shown_name>(<line>): <what>", as a project's refusals read.
std::string RefusalAt(const std::string& shown_name, int line, const std::string& what);

// "no plug-in registers the type \"TYPE\"", said at the group's line.
std::string UnregisteredGroupType(const std::string& type_name);

// What the type of an Info line is to the plug-ins.
enum class InfoType {
  Unregistered,  // no plug-in registers it
  KeepsNoInfo,   // its plug-in keeps no info objects
  KeepsInfo,
};

// The line of `node`'s Info line: the one after its own.
int InfoLineOf(const ProjectNode& node);

// The refusal of an Info line of the type `type_name`: "the type \"TYPE\" of the Info line is
// registered by no plug-in", "the type \"TYPE\" keeps no info objects", or "" for a type that
// keeps info objects.
std::string InfoTypeRefusal(const std::string& type_name, InfoType type);

// The refusal of an Info line whose settings, loaded from a project of `version`, left `left`
// of its integers unread: "Info TYPE: 1 integer that its settings do not read" ("N integers"
// for more). "" when none is left, and for a project older than the archive version
// (zyrbase::kArchiveVersion), whose unread integers are let pass.
std::string UnreadIntegersRefusal(const std::string& type_name, int version, size_t left);

}  // namespace lumbra
