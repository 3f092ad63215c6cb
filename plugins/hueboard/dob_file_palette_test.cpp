// Palette files of the real plug-in in a project tree: the new default palette file, and the
// compile through the recording compiler or as a copy.
#include "plugins/hueboard/dob_file_palette.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/zyrbase/dob_group.h"
#include "platform/fs/win32_error.h"
#include "plugins/common/testing/compile_tree_test.h"

namespace {

using Texts = std::vector<std::string>;

// Heads the messages of a run that has work to do; an up-to-date target gives none.
const char kHeader[] = "  Default (Palette)\n";

// Root, palette group and the file "Default", its source in a folder with a blank.
class PaletteFileTest : public CompileTreeTest {
 protected:
  void SetUp() override {
    if (!MakeTree("out", "CDObGroupPalette", "CDObFilePalette", "Default", 2001,
                  "ID_PAL_DEFAULT"))
      return;
    // The blank would split a command line whose names are not quoted.
    m_source = m_folder / "my palettes\\default.pal";
    m_pFile->m_strSourceFilename = m_source.c_str();
  }
  std::string Target() const { return m_folder / "out\\ID_PAL_DEFAULT.bin"; }

  std::string m_source;
};

std::string DefaultPalette() {
  // The length 12 is given because the literal holds zero bytes: without it the string would end
  // after CMAP and 01. Low byte first, 01 00 00 00 is version 1 and 00 01 00 00 is 256 entries; at
  // 4 bytes each they make the 1024 zeros below, 1036 bytes in all.
  std::string bytes("CMAP\x01\x00\x00\x00\x00\x01\x00\x00", 12);
  return bytes + std::string(1024, '\0');
}

TEST_F(PaletteFileTest, ANewFileIsTheBlackPaletteAndReplacesAnOldOne) {
  // Longer than the 1036 bytes of a new file: a writer that did not cut the old one off would
  // leave 3964 of these bytes behind.
  WriteOldFile(m_source, std::string(5000, 'x'));
  EXPECT_EQ(m_pFile->CreateDefaultFile(), 0);
  EXPECT_EQ(ReadWholeFile(m_source), DefaultPalette());
  EXPECT_EQ(m_app.Texts(), Texts{});
}

TEST_F(PaletteFileTest, AFileInAMissingFolderGetsTheOpenError) {
  m_pFile->m_strSourceFilename = (m_folder / "no such folder\\new.pal").c_str();
  EXPECT_EQ(m_pFile->CreateDefaultFile(), 1);
  EXPECT_EQ(m_app.Texts(), Texts{"The file cannot be opened: " +
                                 fs::Win32ErrorText(ERROR_PATH_NOT_FOUND)});
  m_pFile->m_strSourceFilename = "";
  EXPECT_EQ(m_pFile->CreateDefaultFile(), 1);
  // Still the one text of the missing folder: an empty name fails without a message box.
  EXPECT_EQ(m_app.Texts().size(), 1u);
}

TEST_F(PaletteFileTest, TheCompilerGetsTheQuotedNamesAndAnUpToDateTargetIsKept) {
  WriteOldFile(m_source, DefaultPalette());
  const std::string exe = TestCompilerPath();
  UseRecordingCompiler("ok");
  ASSERT_EQ(Compile(), 0) << ::testing::PrintToString(m_host.m_messages);
  EXPECT_EQ(CommandLine(),
            exe + " -source \"" + m_source + "\" -bin \"" + Target() + "\" -record " + Record() +
                " -mode ok ");
  EXPECT_EQ(m_host.m_messages, Texts{kHeader});
  EXPECT_TRUE(HasLinkHeaderBefore(ReadWholeFile(Target()), "compiled\n"));
  EXPECT_TRUE(Registered());

  EXPECT_EQ(m_outcome.result, zyrbase::CompileResult::Compiled);

  // Nothing has changed since the first run, so this one takes the up-to-date path: no message and
  // no compiler record, yet the target is registered for the link.
  EXPECT_EQ(Compile(), 0);
  EXPECT_EQ(m_host.m_messages, Texts{});
  EXPECT_FALSE(FileExists(Record()));
  EXPECT_TRUE(Registered());
  EXPECT_EQ(m_outcome.result, zyrbase::CompileResult::UpToDate);

  UseMode("fail");
  // TRUE asks for a rebuild; without it the target, still newer than its source, would be kept and
  // the failing compiler would not run.
  EXPECT_EQ(Compile(TRUE), 1);
  EXPECT_EQ(m_outcome.failure, zyrbase::CompileFailure::ExitStatus);
  EXPECT_EQ(m_outcome.code, 1);
  ASSERT_GE(m_host.m_messages.size(), 2u);
  EXPECT_EQ(m_host.m_messages[1], "    Error: \"" + exe + "\" ended with exit status 1\n");
  // The good target of the first run is gone too, so a failed rebuild leaves no stale file to
  // link.
  EXPECT_FALSE(FileExists(Target()));
  EXPECT_TRUE(m_pRoot->GetLinkResources().empty());
}

// A fresh profile: the group's default compiler, found beside the program, and "-quiet".
TEST_F(PaletteFileTest, TheDefaultProfileRunsHuepressQuietly) {
  WriteOldFile(m_source, DefaultPalette());
  std::unique_ptr<CZyrCompilerGroup> pFresh(NewObject<CZyrCompilerGroup>("CDObGroupPalette"));
  m_pGroup->m_strCompilerExe = pFresh->m_strCompilerExe;
  // These arguments hold no -record option, so the record's path goes through the environment; it
  // is cleared right after the compile so that later tests do not inherit it.
  m_pGroup->m_strCompilerArgs = pFresh->m_strCompilerArgs;
  ::SetEnvironmentVariableA("ZYR_TEST_RECORD", Record().c_str());
  EXPECT_EQ(Compile(), 0) << ::testing::PrintToString(m_host.m_messages);
  ::SetEnvironmentVariableA("ZYR_TEST_RECORD", nullptr);
  EXPECT_EQ(CommandLine(),
            "huepress.exe -source \"" + m_source + "\" -bin \"" + Target() + "\" -quiet ");
  EXPECT_TRUE(Registered());
}

TEST_F(PaletteFileTest, AnEmptyCompilerCopiesTheOldFormatAfterSayingSo) {
  WriteOldFile(m_source, DefaultPalette());
  m_pGroup->m_strCompilerExe = "";
  EXPECT_EQ(Compile(), 0);
  EXPECT_EQ(m_host.m_messages,
            (Texts{kHeader, "No palette compiler specified: assuming old ZorRgbPalette format\n"}));
  EXPECT_TRUE(HasLinkHeaderBefore(ReadWholeFile(Target()), DefaultPalette()));
  EXPECT_TRUE(Registered());

  ::DeleteFileA(m_source.c_str());
  // The target of the copy above still exists, but with its source gone it does not count as up to
  // date: the copy is tried and fails, and the old target is removed.
  EXPECT_EQ(Compile(), 1);
  ASSERT_EQ(m_host.m_messages.size(), 4u);
  // Compares the 24 characters up to the opening quote and leaves open what follows.
  EXPECT_EQ(m_host.m_messages[2].substr(0, 24), "    Error: cannot copy \"");
  EXPECT_EQ(m_host.m_messages[3], "  Error: cannot copy palette file\n");
  EXPECT_EQ(m_outcome.result, zyrbase::CompileResult::Failed);
  EXPECT_EQ(m_outcome.failure, zyrbase::CompileFailure::CannotCopy);
  EXPECT_FALSE(FileExists(Target()));
  EXPECT_TRUE(m_pRoot->GetLinkResources().empty());
}

// A file whose group is of another kind (a plain group of the host) finds no compiler there:
// it is copied, as with an empty one, and nothing reads the group as a compiler group.
TEST_F(PaletteFileTest, AFileInAGroupOfAnotherKindIsCopiedAsWithoutACompiler) {
  WriteOldFile(m_source, DefaultPalette());
  // Set on the group the file is about to leave: a lookup that still reached it would leave a
  // record.
  UseRecordingCompiler("ok");
  CDObGroup* pPlain = new CDObGroup;
  m_pRoot->AddChild(pPlain);
  m_pGroup->RemoveChild(m_pFile);
  pPlain->AddChild(m_pFile);
  EXPECT_EQ(Compile(), 0);
  EXPECT_EQ(m_host.m_messages,
            (Texts{kHeader, "No palette compiler specified: assuming old ZorRgbPalette format\n"}));
  EXPECT_FALSE(FileExists(Record())) << "the compiler group's compiler did not run";
  EXPECT_TRUE(HasLinkHeaderBefore(ReadWholeFile(Target()), DefaultPalette()));
  EXPECT_EQ(m_outcome.result, zyrbase::CompileResult::Compiled);
}

}  // namespace
