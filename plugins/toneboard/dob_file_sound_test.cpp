// Sound files of the real plug-in compiled in a project tree: the compiler's command line from
// the settings, the up-to-date test, the copies, the failures; and the preview.
#include "plugins/toneboard/dob_file_sound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/zyrbase/dob_folder.h"
#include "platform/fs/win32_error.h"
#include "plugins/common/testing/compile_tree_test.h"
#include "plugins/toneboard/dob_info_sound.h"

namespace {

using Texts = std::vector<std::string>;
using toneboard::SoundSettings;

// A compile that has work to do opens its messages with this line, while an up-to-date target
// gives none, so a list equal to just this header means work done without complaint.
const char kHeader[] = "  hello (Sound)\n";

// Root, sound group, folder "Effects" and the file "hello", each with sound settings, the
// source in a folder with a blank in its name, the group's compiler the recording one.
class SoundCompileTest : public CompileTreeTest {
 protected:
  // MakeTree hangs the file straight under the group. The folder is put between them afterwards,
  // which gives the settings three levels to be inherited through: file, folder, group.
  void SetUp() override {
    if (!MakeTree("out dir", "CDObGroupSound", "CDObFileSound", "hello", 1001, "ID_WAV_HELLO"))
      return;
    m_pFolder = new CDObFolder;
    m_pGroup->RemoveChild(m_pFile);
    m_pFolder->AddChild(m_pFile);
    m_pGroup->AddChild(m_pFolder);
    // The casts give the braced list one element type, without which the loop would not compile.
    // Each object needs a CDObInfoSound before Set may be called on it.
    for (CDOb* pObject : {static_cast<CDOb*>(m_pGroup), m_pFolder, static_cast<CDOb*>(m_pFile)})
      pObject->SetInfo(NewObject<CDObInfoSound>("CDObInfoSound").release());
    UseSource("hello world.wav");
    UseRecordingCompiler("ok");
  }

  // Written old, the source is behind a target that a test compiles from it, so the up-to-date
  // test does not hang on two files made in the same moment.
  void UseSource(const std::string& name) {
    m_source = m_folder / ("my sounds\\" + name);
    WriteOldFile(m_source, "RIFF source bytes");
    m_pFile->m_strSourceFilename = m_source.c_str();
  }
  static void Set(CDOb* pObject, const SoundSettings& own) {
    CDObInfoSound* pInfo = static_cast<CDObInfoSound*>(pObject->m_pInfo);
    pInfo->m_nCompressionRate = own.compression_rate;
    pInfo->m_nStreamLimit = own.stream_limit;
    pInfo->m_nAudibilityLimit = own.audibility_limit;
    pInfo->m_nFadeOutTime = own.fade_out_time;
  }
  // The target is named after the ID name and not after the source, so sources of different names
  // share this one target and a new source needs RebuildAll.
  std::string Target() const { return m_folder / "out dir\\ID_WAV_HELLO.bin"; }

  CDOb* m_pFolder = nullptr;  // owned by the tree
  std::string m_source;
};

// compression rate, stream limit, audibility level, fade-out time at each level
struct CommandCase {
  const char* lpszWhat;
  SoundSettings group, folder, file;
  // The options in the order of the command line: volume, compress, crop, stream, which is not the
  // order of the struct. The closing blank separates them from the arguments that follow.
  const char* lpszOptions;
};

const SoundSettings kNone{};
const SoundSettings kAll{4, 100, 5, 200};
// In "nearest wins" the compression 2 comes from the group, the stream limit 64 and the fade-out
// 10 from the folder, hiding the group's 300 and 50, and the volume 9 from the file. Only -1 means
// not set: -2 or -7 is passed on as it stands. A compression of 0 is set too, so it hides an
// inherited 4, but it writes no -compress option, unlike the other zeros.
const CommandCase kCommandCases[] = {
    {"none set", kNone, kNone, kNone, ""},
    {"at the file", kNone, kNone, kAll, "-volume 5 -compress 4 -crop 200 -stream 100 "},
    {"at the folder", kNone, kAll, kNone, "-volume 5 -compress 4 -crop 200 -stream 100 "},
    {"at the group", kAll, kNone, kNone, "-volume 5 -compress 4 -crop 200 -stream 100 "},
    {"nearest wins", {2, 300, 7, 50}, {-1, 64, -1, 10}, {-1, -1, 9, -1},
     "-volume 9 -compress 2 -crop 10 -stream 64 "},
    {"zeros", kNone, kNone, {0, 0, 0, 0}, "-volume 0 -crop 0 -stream 0 "},
    {"negative", kNone, kNone, {-2, -7, -3, -4}, "-volume -3 -compress -2 -crop -4 -stream -7 "},
    {"zero compression over an inherited one", kAll, kNone, {0, -1, -1, -1},
     "-volume 5 -crop 200 -stream 100 "},
};

TEST_F(SoundCompileTest, TheCompilerGetsTheQuotedNamesAndTheEffectiveSettings) {
  for (const CommandCase& test : kCommandCases) {
    SCOPED_TRACE(test.lpszWhat);
    // The tree is the same in each round, so all three levels are written again and nothing is
    // left from the case before.
    Set(m_pGroup, test.group);
    Set(m_pFolder, test.folder);
    Set(m_pFile, test.file);
    // Without RebuildAll the target of the round before would be up to date and no command line
    // would be recorded.
    ASSERT_EQ(Compile(TRUE), 0) << ::testing::PrintToString(m_host.m_messages);
    EXPECT_EQ(CommandLine(), TestCompilerPath() + " -source \"" + m_source + "\"  -bin \"" +
                                 Target() + "\" " + test.lpszOptions + "-record " + Record() +
                                 " -mode ok");
    EXPECT_EQ(m_host.m_messages, Texts{kHeader});
    EXPECT_TRUE(HasLinkHeaderBefore(ReadWholeFile(Target()), "compiled\n"));
    EXPECT_TRUE(Registered());
  }
}

// A fresh profile: the group's default compiler, found beside the program, and "-quiet".
TEST_F(SoundCompileTest, TheDefaultProfileRunsTonepressQuietly) {
  // A new group object supplies the compiler and arguments it starts out with, in place of the
  // recording ones that SetUp chose.
  std::unique_ptr<CZyrCompilerGroup> pFresh(NewObject<CZyrCompilerGroup>("CDObGroupSound"));
  m_pGroup->m_strCompilerExe = pFresh->m_strCompilerExe;
  m_pGroup->m_strCompilerArgs = pFresh->m_strCompilerArgs;
  Set(m_pFile, {-1, 100, 5, 200});
  ::SetEnvironmentVariableA("ZYR_TEST_RECORD", Record().c_str());
  // The environment names the record file because the default arguments carry no -record. EXPECT
  // and not ASSERT: a return at this point would leave the variable set for later tests.
  EXPECT_EQ(Compile(), 0) << ::testing::PrintToString(m_host.m_messages);
  ::SetEnvironmentVariableA("ZYR_TEST_RECORD", nullptr);
  EXPECT_EQ(CommandLine(), "tonepress.exe -source \"" + m_source + "\"  -bin \"" + Target() +
                               "\" -volume 5 -crop 200 -stream 100 -quiet");
  EXPECT_TRUE(Registered());
}

TEST_F(SoundCompileTest, AnUpToDateTargetIsRegisteredSilentlyAndRebuildAllCompilesAgain) {
  ASSERT_EQ(Compile(), 0);
  ASSERT_NE(CommandLine(), "");
  EXPECT_EQ(m_outcome.result, zyrbase::CompileResult::Compiled);

  // The target is now newer than the source, so no compiler runs, but the object has to be
  // registered all the same or the link would lack it.
  EXPECT_EQ(Compile(), 0);
  EXPECT_EQ(m_host.m_messages, Texts{});
  EXPECT_EQ(CommandLine(), "");
  EXPECT_TRUE(Registered());
  EXPECT_EQ(m_outcome.result, zyrbase::CompileResult::UpToDate);

  EXPECT_EQ(Compile(TRUE), 0);
  EXPECT_EQ(m_host.m_messages, Texts{kHeader});
  EXPECT_NE(CommandLine(), "");
  EXPECT_TRUE(Registered());
  EXPECT_EQ(m_outcome.result, zyrbase::CompileResult::Compiled);
}

// A target newer than its source is up to date only when it is the whole target of this
// object: what a killed compiler or host leaves is compiled again.
TEST_F(SoundCompileTest, ANewerTargetThatIsNotWholeIsCompiledAgain) {
  ASSERT_EQ(Compile(), 0);
  std::ifstream in(Target(), std::ios::binary);
  const std::string strWhole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_GT(strWhole.size(), 32u);
  const struct {
    const char* what;
    std::string strBytes;
  } cases[] = {
      {"without its link header", strWhole.substr(32 + 8)},
      {"its payload cut short", strWhole.substr(0, strWhole.size() - 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The rewritten file is newer than the source, so by time alone it would pass as up to date.
      // The inner block closes the stream, and so flushes the bytes, before Compile looks at them.
      std::ofstream out(Target(), std::ios::binary | std::ios::trunc);
      out << c.strBytes;
    }
    EXPECT_EQ(Compile(), 0);
    EXPECT_EQ(m_host.m_messages, Texts{kHeader});
    EXPECT_NE(CommandLine(), "");
  }
}

TEST_F(SoundCompileTest, OnlyExactWaveExtensionsGoThroughTheCompiler) {
  struct Case {
    const char* lpszSource;
    bool bCompiled;
  };
  // The match is on ".wav" and ".WAV" exactly: mixed case fails it, and so does the name "wav"
  // with no dot.
  for (const Case& test : {Case{"hello.WAV", true}, Case{"hello.Wav", false},
                           Case{"hello.mid", false}, Case{"wav", false}}) {
    SCOPED_TRACE(test.lpszSource);
    UseSource(test.lpszSource);
    ASSERT_EQ(Compile(TRUE), 0) << ::testing::PrintToString(m_host.m_messages);
    EXPECT_EQ(m_host.m_messages, Texts{kHeader});
    EXPECT_EQ(CommandLine() != "", test.bCompiled);
    EXPECT_TRUE(HasLinkHeaderBefore(ReadWholeFile(Target()),
                                    test.bCompiled ? "compiled\n" : "RIFF source bytes"));
    EXPECT_TRUE(Registered());
  }
}

TEST_F(SoundCompileTest, AnEmptyCompilerCopiesTheWaveFileAfterSayingSo) {
  m_pGroup->m_strCompilerExe = "";
  EXPECT_EQ(Compile(), 0);
  EXPECT_EQ(m_host.m_messages,
            (Texts{kHeader, "    ID_WAV_HELLO: no compiler specified, copying file...\n"}));
  EXPECT_TRUE(HasLinkHeaderBefore(ReadWholeFile(Target()), "RIFF source bytes"));
  EXPECT_TRUE(Registered());
}

// Each failure after a compile that succeeded: a message that says why, the earlier target
// gone, nothing registered.
TEST_F(SoundCompileTest, AFailedCompileSaysWhyAndLeavesNoTarget) {
  struct Case {
    const char* lpszWhat;
    std::string exe, mode, message;
    zyrbase::CompileFailure failure;
    // The exit status of a compiler that ran and failed, otherwise 0.
    long nCode;
    std::string reason;
  };
  const std::string exe = TestCompilerPath();
  const std::string missing = m_folder / "no such compiler.exe";
  for (const Case& test :
       {Case{"missing", missing, "ok", "    Error: cannot start \"" + missing + "\": ",
             zyrbase::CompileFailure::CannotStart, 0, fs::Win32ErrorText(ERROR_FILE_NOT_FOUND)},
        Case{"exit 1", exe, "fail", "    Error: \"" + exe + "\" ended with exit status 1\n",
             zyrbase::CompileFailure::ExitStatus, 1, ""},
        Case{"no target", exe, "notarget",
             "    Error: \"" + exe + "\" made no target \"" + Target() + "\"\n",
             zyrbase::CompileFailure::NoTarget, 0, ""}}) {
    SCOPED_TRACE(test.lpszWhat);
    // A good compile comes first, so that there is a target whose absence after the failure means
    // something.
    m_pGroup->m_strCompilerExe = exe.c_str();
    UseMode("ok");
    ASSERT_EQ(Compile(TRUE), 0);
    m_pGroup->m_strCompilerExe = test.exe.c_str();
    UseMode(test.mode);
    EXPECT_EQ(Compile(TRUE), 1);
    ASSERT_GE(m_host.m_messages.size(), 2u);
    EXPECT_EQ(m_host.m_messages[0], kHeader);
    // Compared as a beginning only, since for the missing compiler the system's own error text
    // follows.
    EXPECT_EQ(m_host.m_messages[1].substr(0, test.message.size()), test.message);
    // Only a compiler that is not there gets the line naming the profile key.
    const std::string strHint =
        "    Set CompilerExe in section [SoundPlugin] of the profile to a compiler that is "
        "there, or empty to copy the files\n";
    const bool bHinted = m_host.m_messages.back() == strHint;
    EXPECT_EQ(bHinted, test.exe == missing);
    EXPECT_FALSE(FileExists(Target()));
    EXPECT_TRUE(m_pRoot->GetLinkResources().empty());
    EXPECT_EQ(m_outcome.result, zyrbase::CompileResult::Failed);
    EXPECT_EQ(m_outcome.failure, test.failure);
    EXPECT_EQ(m_outcome.code, test.nCode);
    EXPECT_EQ(m_outcome.reason, test.reason);
  }
}

TEST_F(SoundCompileTest, AFailedCopyLeavesNoTargetForTheNextCompile) {
  UseSource("hello.mid");
  ASSERT_EQ(Compile(), 0);
  ASSERT_TRUE(FileExists(Target()));
  ::DeleteFileA(m_source.c_str());
  EXPECT_EQ(Compile(), 1);
  // Exactly two messages: the header and the error, with no line about the profile key, since
  // copying involves no compiler.
  ASSERT_EQ(m_host.m_messages.size(), 2u);
  EXPECT_EQ(m_host.m_messages[1].substr(0, 24), "    Error: cannot copy \"");
  EXPECT_EQ(m_outcome.failure, zyrbase::CompileFailure::CannotCopy);
  EXPECT_EQ(m_outcome.reason, fs::Win32ErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(FileExists(Target()));
  EXPECT_EQ(Compile(), 1);  // still not up to date
  EXPECT_TRUE(m_pRoot->GetLinkResources().empty());
}

}  // namespace
