// CProjectDocument: the open project of a run: its tree, its file, and what the host's
// lookups find in it. At most one project is open; opening another replaces it only once the
// new one has loaded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include "host/lumbra/plugin_loader.h"

class CDOb;
class CDObRoot;

class CProjectDocument {
 public:
  explicit CProjectDocument(const CPluginLoader& loader);
  // Closes the project (its tree objects are destroyed).
  ~CProjectDocument();
  CProjectDocument(const CProjectDocument&) = delete;
  CProjectDocument& operator=(const CProjectDocument&) = delete;

  // Loads the project file strPath (the project reader's rules, then the tree of the loaded
  // plug-ins' types). Returns true with it open in place of the one before; false with
  // *pMessage one line naming the file (and the line), the open project unchanged.
  bool Open(const std::string& strPath, std::string* pMessage);
  // Makes a new project file strPath (an empty root named after the file, without folder and
  // extension, and the output folder "build") and opens it. Returns true; false with
  // *pMessage (no file written) and the open project unchanged.
  bool Create(const std::string& strPath, std::string* pMessage);
  // Writes the open project back to its file, through a temporary file beside it. Returns
  // true; false with *pMessage (the file as it was), or when no project is open.
  bool Save(std::string* pMessage);
  // Destroys the tree; no project is open afterwards.
  void Close();

  // The root of the open project; nullptr when none is open.
  CDObRoot* Root() const { return m_pRoot; }
  // The absolute name of the open project's file; "" when none is open.
  const std::string& Filename() const { return m_strFilename; }
  // True when the tree would now be saved as another text than the file was read or last
  // saved as.
  bool IsModified() const;

  // The highest ID of the open project; 0 when none is open or no object has an ID.
  int HighestID() const;
  // The plug-ins whose types the project's objects are of.
  const CPluginLoader& Loader() const { return m_loader; }

  // The object at strPath: the names of the objects from the root down, joined by "/"
  // ("Demo/Sounds/Effects/Hello"; "Demo" is the root); nullptr when there is none.
  CDOb* FindByPath(const std::string& strPath) const;
  // The group or file with ID nID; nullptr when there is none (or nID is 0).
  CDOb* FindByID(int nID) const;
  // The bytes of the source file of the file object with ID nID, read at the first request
  // and again when the file's last-write time or size has changed since (an editor saved
  // it); every buffer handed out stays valid until the project closes. nullptr when there is
  // no such file object, or its source cannot be read and was never read. *pnSize (when
  // given) gets the number of bytes there (0 with nullptr).
  void* GetResource(int nID, size_t* pnSize = nullptr);

 private:
  // The text the tree would be saved as; "" (with *pMessage) when it cannot be made.
  std::string SavedText(std::string* pMessage) const;

  const CPluginLoader& m_loader;
  CDObRoot* m_pRoot = nullptr;
  std::string m_strFilename;
  std::string m_strSavedText;  // the tree's text when it was read or last saved
  // A source file's bytes as read, and when and how large the file was then.
  struct Resource {
    std::vector<uint8_t> bytes;
    FILETIME written = {0, 0};
    uint64_t nSize = 0;
  };
  std::map<int, Resource> m_resources;
  std::vector<std::vector<uint8_t>> m_retired;  // bytes read before a file changed
};
