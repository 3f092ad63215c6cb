// CPluginLoader: the plug-ins of one run. It loads every "*.zyr" of a folder, in the order of
// their names, calls each one's export ZyrInitPluginInternal with a zeroed registration record,
// and keeps the record of each plug-in that registered a new type; what goes wrong with a file
// is noted and the others are loaded all the same. The plug-ins are unloaded, last first, when
// the loader is destroyed: every object made from their classes must be gone by then.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/zyrbase/zyr_plugin_info.h"

struct CLoadedPlugin {
  std::string strFile;         // the file name, without folder ("ToneBoard.zyr")
  HMODULE hModule = nullptr;
  ZyrPluginInfo info = {};
  std::string strIDNameStub;   // what an object of the file class answers to GetIDNameStub
};

class CPluginLoader {
 public:
  CPluginLoader() = default;
  ~CPluginLoader();
  CPluginLoader(const CPluginLoader&) = delete;
  CPluginLoader& operator=(const CPluginLoader&) = delete;

  // Loads the plug-ins of the folder lpszFolder. Each problem becomes one line of Problems(),
  // naming the file (or the folder) and the reason:
  //   "<folder>: no such folder"
  //   "<file>: not a plug-in library: <the system's text>"
  //   "<file>: its start-up failed"
  //   "<file>: cannot be loaded: <the system's text>"
  //   "<file>: has no export ZyrInitPluginInternal"
  //   "<file>: registered no TypeName" (also no FileClass, no GroupClass)
  //   "<file>: FileClass CName does not derive from CDObFile" (also GroupClass, InfoClass)
  //   "<file>: FileClass CName cannot be created by its record" (also GroupClass, InfoClass)
  //   "<file>: the type \"Sound\" is registered already by ToneBoard.zyr"
  // A file with a problem is unloaded again.
  void LoadFolder(const char* lpszFolder);

  // The plug-ins loaded, in the order of their file names. A plug-in stays where it is while
  // the loader lives: tree objects keep pointers to its record.
  const std::deque<CLoadedPlugin>& Plugins() const { return m_plugins; }
  const std::vector<std::string>& Problems() const { return m_problems; }

  // The plug-in that registered the type named exactly so; nullptr when none did.
  const CLoadedPlugin* FindType(const std::string& strTypeName) const;
  // The plug-in whose InfoClass is pClass; nullptr when none.
  const CLoadedPlugin* FindInfoClass(const CfClassRecord* pClass) const;

 private:
  // Loads one file; true when it joined the plug-ins, false after noting why not.
  bool LoadFile(const std::string& strFolder, const std::string& strFile);
  // The problem with a filled record, or "" when it is fine.
  std::string CheckRegistration(const ZyrPluginInfo& info) const;

  std::deque<CLoadedPlugin> m_plugins;
  std::vector<std::string> m_problems;
};
