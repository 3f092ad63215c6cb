// Test helpers of the host: a fresh folder of plug-ins made of the fake plug-ins built beside
// the test program, and the names the tests compare with.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

// The Windows form of a name ("/" becomes "\").
std::string WindowsName(std::string name);

// The folder of this test program (the host program of the tests).
std::string FolderOfThisProgram();

// A temporary folder with a "plugins" folder in it.
class PluginFolder {
 public:
  // The plug-ins of the folder are copies of these files beside the test program.
  explicit PluginFolder(const std::vector<std::string>& files = {});

  // Adds a copy of the file beside the test program; adds a file holding text.
  void Add(const std::string& strFile);
  void AddText(const std::string& strFile, const std::string& strText);

  // The plug-ins' folder; a file or folder inside the temporary folder.
  std::string Plugins() const { return WindowsName(m_dir.At("plugins")); }
  std::string At(const std::string& strRelative) const {
    return WindowsName(m_dir.At(strRelative));
  }
  const TempDir& Dir() const { return m_dir; }

 private:
  TempDir m_dir;
};
