// lumbra.exe itself, started as a user starts it from a console, its output read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/command_line.h"
#include "host/lumbra/testing/plugin_folder.h"
#include "platform/testing/temp_dir.h"

namespace {

// The program path goes in front as argv[0], which main skips. The profile lies in the test's
// folder, so a run does not use the default profile, and that folder is also the working
// directory, so a bare "demo.lpj" resolves there.
RunResult Lumbra(const PluginFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin(), LUMBRA_PATH);
  args.push_back("/profile");
  args.push_back(folder.At("Lumbra.ini"));
  return RunProgram(LUMBRA_PATH, args, folder.Dir().path());
}

// Pairs values with fields by position, so values may hold at most ten entries. For "Beep.zyr" the
// first line is "Beep.zyr: TypeName=Beep".
std::string Registration(const std::string& strFile, const std::vector<std::string>& values) {
  const char* const fields[] = {"TypeName",   "FileClass",     "InfoClass", "GroupClass",
                                "FileExtension", "FileFilter", "DocTemplateID", "DocClass",
                                "FrameClass", "ViewClass"};
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    text += strFile + ": " + fields[i] + "=" + values[i] + "\n";
  }
  return text;
}

const std::string kBeep = Registration(
    "Beep.zyr", {"Beep", "CDObFileBeep", "CDObInfoBeep", "CDObGroupBeep", "bep",
                 "Beep files (*.bep)|*.bep|All files (*.*)|*.*||", "0", "(none)", "(none)",
                 "(none)"});
const std::string kTint = Registration(
    "Tint.zyr", {"Tint", "CDObFileTint", "(none)", "CDObGroupTint", "tnt",
                 "Tint files (*.tnt)|*.tnt||", "777", "CTintDoc", "CTintFrame", "CTintView"});

TEST(LumbraProgram, PluginsPrintsEveryRegistrationFieldThenTheProblems) {
  PluginFolder folder({"Tint.zyr", "Beep.zyr", "NoExport.zyr"});
  RunResult run = Lumbra(folder, {"/plugins", "/plugin-dir", folder.Plugins()});
  // Beep is expected first although Tint was named first, so the listing does not follow the order
  // given to the folder.
  EXPECT_EQ(run.out,
            kBeep + kTint + "Problem: NoExport.zyr: has no export ZyrInitPluginInternal\n");
  // A load problem makes the status 1, yet its text belongs to the listing on standard output, so
  // standard error stays empty.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
}

TEST(LumbraProgram, PluginsWithoutProblemsEndsWithStatus0) {
  PluginFolder folder({"Tint.zyr", "Beep.zyr"});
  RunResult run = Lumbra(folder, {"/plugin-dir", folder.Plugins(), "/plugins"});
  EXPECT_EQ(run.out, kBeep + kTint);
  EXPECT_EQ(run.status, 0);
}

TEST(LumbraProgram, HelpAndBadUsage) {
  PluginFolder folder;
  RunResult help = Lumbra(folder, {"/help"});
  EXPECT_EQ(help.out, LumbraUsage());
  EXPECT_EQ(help.status, 0);
  RunResult bad = Lumbra(folder, {"/bogus", "demo.lpj"});
  EXPECT_EQ(bad.err, std::string("lumbra: unknown option \"/bogus\"\n\n") + LumbraUsage());
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.status, 2);
  // A project that cannot be loaded gives /compile status 2, which keeps it apart from status 1
  // for a failed or stopped compile.
  RunResult missing = Lumbra(folder, {"/compile", "demo.lpj"});
  EXPECT_EQ(missing.err, "lumbra: demo.lpj: No such file or directory\n");
  EXPECT_EQ(missing.status, 2);
}

TEST(LumbraProgram, PropertiesOfAnObjectThatIsNotThereEndWithStatus1) {
  PluginFolder folder({"Beep.zyr"});
  // The project holds nothing but its root, so it opens and the lookup of "Demo/Sounds" is the
  // step that fails.
  folder.Dir().Write("demo.lpj", std::string("Lumbra project\r\nVersion 24\r\nRoot \"Demo\"\r\n"));
  RunResult run = Lumbra(folder, {"/properties", "demo.lpj", "Demo/Sounds", "/plugin-dir",
                                  folder.Plugins()});
  EXPECT_EQ(run.err, "lumbra: no object \"Demo/Sounds\" in demo.lpj\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
