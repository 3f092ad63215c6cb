/*
 * Builds the refusal texts for type problems in a project's lines. An empty string from
 * InfoTypeRefusal or UnreadIntegersRefusal means that the line is accepted.
 */
#include "host/lumbra/core/type_checks.h"

#include "host/zyrbase/core/keyed_integers.h"

namespace lumbra {

std::string RefusalAt(const std::string& shown_name, int line, const std::string& what) {
  return shown_name + "(" + std::to_string(line) + "): " + what;
}

std::string UnregisteredGroupType(const std::string& type_name) {
  return "no plug-in registers the type \"" + type_name + "\"";
}

int InfoLineOf(const ProjectNode& node) { return node.line + 1; }

std::string InfoTypeRefusal(const std::string& type_name, InfoType type) {
  switch (type) {
    case InfoType::Unregistered:
      return "the type \"" + type_name + "\" of the Info line is registered by no plug-in";
    case InfoType::KeepsNoInfo:
      return "the type \"" + type_name + "\" keeps no info objects";
    case InfoType::KeepsInfo:
      break;
  }
  return "";
}

std::string UnreadIntegersRefusal(const std::string& type_name, int version, size_t left) {
  // The version is tested first, so an older project passes whatever the count.
  if (version < zyrbase::kArchiveVersion || left == 0) return "";
  return "Info " + type_name + ": " + std::to_string(left) +
         (left == 1 ? " integer that its settings do not read"
                    : " integers that its settings do not read");
}

}  // namespace lumbra
