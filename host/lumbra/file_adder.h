// Adding file objects to the open project: AddFileObject, as the window's Add File makes
// them, and AddNewFile, as lumbra /new-file does.
#pragma once

#include <string>

class CDOb;
class CDObFile;
class CProjectDocument;

// Adds a file object of the type of pParent's group named strName, with the source strSource
// (relative to the project file, or absolute, as stored) and an ID one above the highest of
// the project, as the last child of pParent (a group, or a folder inside one). Its ID name is
// the default one, or, where another file object of the project has that, the first of
// "<default>_2", "<default>_3", ... that none has. With
// bCreateDefault its CreateDefaultFile runs. The project is not saved. Returns the new
// object; nullptr with the tree as it was and *pMessage one line:
//   "no project is open", "\"P\" is in no group", "no name given",
//   "\"N\" is already in the group \"G\"" (or "the folder \"F\""),
//   "the type of the group \"G\" has no file class",
//   "the new source file of \"N\" cannot be made".
CDObFile* AddFileObject(CProjectDocument& document, CDOb* pParent, const std::string& strName,
                        const std::string& strSource, bool bCreateDefault,
                        std::string* pMessage);

// AddFileObject to the group strGroup (a child of the root), its CreateDefaultFile run when
// the source is not there (a source that is there is left as it is), and the project saved. Returns the new object; nullptr with the project as it was and *pMessage
// AddFileObject's line, "no group \"G\" in the project", or the save's own message.
CDObFile* AddNewFile(CProjectDocument& document, const std::string& strGroup,
                     const std::string& strName, const std::string& strSource,
                     std::string* pMessage);
