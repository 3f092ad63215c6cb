/*
 * Gives a test its own plug-in folder, filled with copies of files that lie beside the running
 * program.
 */
#include "host/lumbra/testing/plugin_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

std::string WindowsName(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

std::string FolderOfThisProgram() {
  char szPath[MAX_PATH];
  DWORD nLength = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
  std::string path(szPath, nLength);
  // Cuts the last backslash and the file name: "C:\t\host.exe" gives "C:\t".
  return path.substr(0, path.find_last_of('\\'));
}

PluginFolder::PluginFolder(const std::vector<std::string>& files) {
  // CopyFileA creates no directories, so the folder must exist before the first Add.
  CreateDirectoryA(Plugins().c_str(), nullptr);
  for (const std::string& strFile : files) Add(strFile);
}

void PluginFolder::Add(const std::string& strFile) {
  const std::string strFrom = FolderOfThisProgram() + "\\" + strFile;
  EXPECT_TRUE(CopyFileA(strFrom.c_str(), (Plugins() + "\\" + strFile).c_str(), FALSE))
      << strFrom;
}

void PluginFolder::AddText(const std::string& strFile, const std::string& strText) {
  m_dir.Write("plugins/" + strFile, strText);
}
