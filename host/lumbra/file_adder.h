// AddNewFile: a new file object added to a group of the open project, as lumbra /new-file and
// the window's Add file make it.
#pragma once

#include <string>

class CDObFile;
class CProjectDocument;

// Adds a file object of the group's type named strName, with the source strSource (relative to
// the project file, as stored) and an ID one above the highest of the project, as the last
// child of the group strGroup (a child of the root), runs its CreateDefaultFile and saves the
// project. Returns the new object; nullptr with the project as it was and *pMessage one line:
//   "no project is open", "no group \"G\" in the project", "\"N\" is already in the group \"G\"",
//   "the type of the group \"G\" has no file class", "no name given",
//   "the new source file of \"N\" cannot be made", or the save's own message.
CDObFile* AddNewFile(CProjectDocument& document, const std::string& strGroup,
                     const std::string& strName, const std::string& strSource,
                     std::string* pMessage);
