/*
 * Loads real plug-in files from a temporary set-up and checks which are kept, what is said about
 * the others, and that modules and classes disappear with the loader. RecordingApp notes message
 * boxes, so the first test can also show that a bad file raises none.
 */
#include "host/lumbra/plugin_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/testing/plugin_folder.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/fs/win32_error.h"

namespace {

using Texts = std::vector<std::string>;

Texts FilesOf(const CPluginLoader& loader) {
  Texts files;
  for (const CLoadedPlugin& plugin : loader.Plugins()) files.push_back(plugin.strFile);
  return files;
}

TEST(PluginLoader, EachBadFileIsReportedAndTheOthersStillLoad) {
  RecordingApp app;
  PluginFolder folder({"Beep.zyr", "BeepAgain.zyr", "Failing.zyr", "NoExport.zyr", "Tint.zyr"});
  folder.AddText("x.zyr", "not a library\r\n");
  {
    // The loader lives in an inner block, so the checks after it see the state once its destructor
    // has unloaded the plug-ins.
    CPluginLoader loader;
    loader.LoadFolder(folder.Plugins().c_str());
    EXPECT_EQ(FilesOf(loader), (Texts{"Beep.zyr", "Tint.zyr"}));
    // The problems come in file-name order, as the files are tried; x.zyr is last because small
    // letters sort after capitals.
    EXPECT_EQ(loader.Problems(),
              (Texts{"BeepAgain.zyr: the type \"Beep\" is registered already by Beep.zyr",
                     "Failing.zyr: its start-up failed",
                     "NoExport.zyr: has no export ZyrInitPluginInternal",
                     // The system's place for the file's name is filled.
                     "x.zyr: not a plug-in library: Bad EXE format for x.zyr."}));

    ASSERT_NE(loader.FindType("Beep"), nullptr);
    EXPECT_EQ(loader.FindType("Beep")->strFile, "Beep.zyr");
    EXPECT_EQ(loader.FindType("Beep")->strIDNameStub, "ID_BEEP_");
    EXPECT_EQ(loader.FindType("Tint")->strIDNameStub, "ID_TINT_");
    // Type names are matched with their case.
    EXPECT_EQ(loader.FindType("beep"), nullptr);
    EXPECT_EQ(loader.FindInfoClass(loader.FindType("Beep")->info.InfoClass),
              loader.FindType("Beep"));
    EXPECT_EQ(loader.FindInfoClass(nullptr), nullptr);

    // The host finds the classes of the plug-ins it kept, and none of the one it unloaded.
    EXPECT_NE(CfClassRecord::FromName("CDObGroupBeep"), nullptr);
    EXPECT_NE(CfClassRecord::FromName("CTintView"), nullptr);
    // BeepAgain.zyr was loaded and registered before its type was refused, so its class must be
    // gone again along with its module.
    EXPECT_EQ(CfClassRecord::FromName("CDObGroupBeepAgain"), nullptr);
    EXPECT_EQ(GetModuleHandleA("BeepAgain.zyr"), nullptr);
    EXPECT_EQ(GetModuleHandleA("NoExport.zyr"), nullptr);
  }
  EXPECT_EQ(GetModuleHandleA("Beep.zyr"), nullptr);
  EXPECT_EQ(CfClassRecord::FromName("CDObGroupBeep"), nullptr);
  EXPECT_TRUE(app.m_boxes.empty());
}

TEST(PluginLoader, AMissingFolderIsAProblemAndAnEmptyOneIsNone) {
  PluginFolder folder;
  CPluginLoader loader;
  loader.LoadFolder(folder.Plugins().c_str());
  EXPECT_TRUE(loader.Problems().empty());
  // The path is given with a trailing backslash and reported without it. The same loader is used
  // again, so this also shows that the empty folder before it left no problem behind.
  loader.LoadFolder(folder.At("nowhere\\").c_str());
  EXPECT_EQ(loader.Problems(), Texts{folder.At("nowhere") + ": no such folder"});
  EXPECT_TRUE(loader.Plugins().empty());
}

}  // namespace
