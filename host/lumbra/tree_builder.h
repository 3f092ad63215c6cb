// The host's project tree from a project file's tree and back: the objects of each type are
// made from the class records of the plug-in that registered the type, and their info objects
// are loaded and stored through CArchiveBuffer.
#pragma once

#include <string>

#include "host/lumbra/core/project_reader.h"
#include "host/lumbra/core/project_tree.h"
#include "host/lumbra/plugin_loader.h"

class CDObRoot;

// The ID name stubs of the loaded types, for the project reader.
lumbra::IdNameStubs IdNameStubsOf(const CPluginLoader& loader);

// The tree of project, read from the file strProjectFile (absolute; the root keeps it as its
// project file, and strShownName names the file in messages). Groups and files are objects of
// their type's GroupClass and FileClass, with m_pPluginInfo the type's registration; folders
// are CDObFolder. An Info line's object is of the InfoClass of its TYPE, loaded at the
// project's version; every object inside a group whose type has an InfoClass and that has no
// Info line gets a new one. Returns the root (the caller owns it); nullptr, having made no
// object of a group class, with *pMessage "<strShownName>(<line>): <what>":
//   "no plug-in registers the type \"Sound\"" (at the Group's line)
//   "the type \"Sound\" of the Info line is registered by no plug-in"
//   "the type \"Palette\" keeps no info objects"
//   "Info Sound: <what the archive buffer says>"
//   "Info Sound: 1 integer that its settings do not read" (a project of the current version)
CDObRoot* BuildProjectTree(const lumbra::Project& project, const std::string& strProjectFile,
                           const std::string& strShownName, const CPluginLoader& loader,
                           std::string* pMessage);

// The project file's tree of root, at the current archive version. An info object stores its
// integers through CArchiveBuffer under the TypeName of the plug-in whose InfoClass it is; one
// that stores what a new object of its class stores is left out. Returns true with *pProject
// set; false with *pMessage naming the object ("the settings of \"Hello\": ...", "\"Hello\"
// has no type").
bool ProjectFromTree(const CDObRoot& root, const CPluginLoader& loader, lumbra::Project* pProject,
                     std::string* pMessage);
