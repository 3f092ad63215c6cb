// The window's edits of the open project's tree: a new group, removing and renaming objects.
// None saves the project: it is then modified (CProjectDocument::IsModified).
#pragma once

#include <string>

class CDOb;
class CProjectDocument;
struct CLoadedPlugin;

// Adds a group of plugin's type as the root's last child, with a new info object when the
// type keeps them. Its name is the type's followed by "s" ("Palettes"; "Palettes 2",
// "Palettes 3", ... when the root has that child already), its ID the first multiple of 1000
// above the project's highest ID. Returns the group; nullptr with *pMessage "no project is
// open".
CDOb* AddGroup(CProjectDocument& document, const CLoadedPlugin& plugin, std::string* pMessage);

// Takes pObject out of its parent and deletes it with everything below it. Returns true;
// false with *pMessage "the project's root cannot be removed".
bool RemoveObject(CDOb* pObject, std::string* pMessage);

// Names pObject strName. Returns true; false, the name as it was, with *pMessage "no name
// given", or "\"N\" is already in \"P\"" for a name another child of its parent has.
bool RenameObject(CDOb* pObject, const std::string& strName, std::string* pMessage);
