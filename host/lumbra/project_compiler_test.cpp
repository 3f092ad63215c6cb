// The host's compile over the fake Beep type, whose files compile, fail or are up to date as
// their sources ask; and lumbra /compile run in this process.
#include "host/lumbra/project_compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/lumbra_run.h"
#include "host/lumbra/project_document.h"
#include "host/lumbra/testing/fake_types.h"
#include "host/zyrbase/dob_root.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/testing/captured_stream.h"

namespace {

// A project of five Beep files in tree order: two in a folder, one of them with no source on
// disk.
std::vector<std::string> MixedLines() {
  return {
      "Lumbra project",
      "Version 24",
      "Output \"build\"",
      "Root \"Demo\"",
      "  Group Beep \"Beeps\" ID=1000",
      "    File Beep \"One\" ID=1001 Source=\"one.bep\"",
      "    Folder \"Effects\"",
      "      File Beep \"Two\" ID=1002 Source=\"two.bep\"",
      "      File Beep \"Gone\" ID=1003 Source=\"gone.bep\"",
      "    File Beep \"Three\" ID=1004 Source=\"three.bep\"",
      "    File Beep \"Four\" ID=1005 Source=\"four.bep\"",
  };
}

// Four of the five sources are on disk and gone.bep is left out, so one file fails because its
// source asks for it and another for want of a source.
class ProjectCompilerTest : public FakeTypesTest {
 protected:
  // With these sources a plain compile gives 2 compiled (One, Four), 1 up to date (Three) and 2
  // failed (Two, Gone).
  ProjectCompilerTest() {
    m_folder.Dir().Write("one.bep", "compile\n");
    m_folder.Dir().Write("two.bep", "fail\n");
    m_folder.Dir().Write("three.bep", "current\n");
    m_folder.Dir().Write("four.bep", "compile\n");
    m_strProject = WriteProject("mixed.lpj", Lines(MixedLines()));
  }

  // lumbra /compile PROJECT [/rebuild], its standard output in m_out, its errors in m_err.
  int RunCompile(const std::string& strProject, bool bRebuild) {
    LumbraCommandLine line;
    line.mode = LumbraMode::Compile;
    line.project = strProject;
    line.rebuild = bRebuild;
    return RunInProcess(line);
  }

  // The project strProject opened and compiled through a host of this process, its messages
  // in *pMessages; ZyrIsCompiling answers 0 again afterwards.
  CompileCounts CompileInProcess(const std::string& strProject, bool bRebuild,
                                 std::string* pMessages) {
    // A new document per call reads the project file again and builds a new tree, so no tree
    // object carries over from one case to the next.
    CProjectDocument document(m_loader);
    std::string strMessage;
    EXPECT_TRUE(document.Open(strProject, &strMessage)) << strMessage;
    // Declared outside the block below so that it outlives the host that writes to it.
    CapturedStream out;
    CompileCounts counts;
    {
      // The inner block ends the host's life before the captured text is read, while the document
      // it refers to still exists.
      CLumbraHost host(document, out.stream());
      counts = CProjectCompiler(host).Compile(document.Root(), bRebuild);
      EXPECT_EQ(ZyrIsCompiling(), 0) << "after the compile";
    }
    *pMessages = out.Text();
    return counts;
  }

  std::string m_strProject;
};

// Compares the whole message text, so the order of the files, their own lines and the summary are
// checked together. Two and Gone fail in the middle and Four still compiles, which shows that a
// failure does not end the walk.
TEST_F(ProjectCompilerTest, EveryFileCompilesInTreeOrderAndIsCountedWhileCompilingIsAnswered) {
  struct Case {
    bool bRebuild;
    std::string strMessages;
    int nCompiled, nUpToDate, nFailed;
  };
  // Only Three differs between the cases: up to date and without a line in the first (2 + 1 + 2 =
  // 5 files), compiled with a line of its own under rebuild (3 + 0 + 2 = 5).
  const Case cases[] = {
      {false,
       "  Beep One compiled (compiling: 1)\n  Beep Two failed (compiling: 1)\n"
       "  Beep Gone failed (compiling: 1)\n  Beep Four compiled (compiling: 1)\n"
       "2 compiled, 1 up to date, 2 failed\n",
       2, 1, 2},
      {true,
       "  Beep One compiled (compiling: 1)\n  Beep Two failed (compiling: 1)\n"
       "  Beep Gone failed (compiling: 1)\n  Beep Three compiled (compiling: 1)\n"
       "  Beep Four compiled (compiling: 1)\n3 compiled, 0 up to date, 2 failed\n",
       3, 0, 2},
  };
  for (const Case& c : cases) {
    std::string strMessages;
    const CompileCounts counts = CompileInProcess(m_strProject, c.bRebuild, &strMessages);
    EXPECT_EQ(counts.nCompiled, c.nCompiled) << c.bRebuild;
    EXPECT_EQ(counts.nUpToDate, c.nUpToDate) << c.bRebuild;
    EXPECT_EQ(counts.nFailed, c.nFailed) << c.bRebuild;
    EXPECT_EQ(strMessages, c.strMessages) << c.bRebuild;
  }
}

// The project has a single file, so the one count that is 1 can only come from that file's
// outcome. "silent" and "quiet" both add no message, yet the first counts as compiled and the
// second as up to date.
TEST_F(ProjectCompilerTest, EachFileCountsAsItsCompileSaysNotAsItsMessagesSuggest) {
  struct Case {
    const char* lpszSource;  // what the Beep file's compile does
    int nCompiled, nUpToDate, nFailed;
    const char* lpszMessages;
  };
  const Case cases[] = {
      {"compile", 1, 0, 0, "  Beep One compiled (compiling: 1)\n"},
      {"silent", 1, 0, 0, ""},  // compiled, and said so only in its outcome
      {"current", 0, 1, 0, ""},
      {"quiet", 0, 1, 0, ""},  // no outcome and no message: nothing it says it made
      {"fail", 0, 0, 1, "  Beep One failed (compiling: 1)\n"},
  };
  // Written once for all cases; only the source one.bep changes between them.
  const std::string strProject =
      WriteProject("one.lpj", Lines({"Lumbra project", "Version 24", "Output \"build\"",
                                     "Root \"Demo\"", "  Group Beep \"Beeps\" ID=1000",
                                     "    File Beep \"One\" ID=1001 Source=\"one.bep\""}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszSource);
    // Rewritten before the project is opened and compiled, so the compile finds this case's word
    // in the source.
    m_folder.Dir().Write("one.bep", std::string(c.lpszSource) + "\n");
    std::string strMessages;
    const CompileCounts counts = CompileInProcess(strProject, false, &strMessages);
    EXPECT_EQ(counts.nCompiled, c.nCompiled);
    EXPECT_EQ(counts.nUpToDate, c.nUpToDate);
    EXPECT_EQ(counts.nFailed, c.nFailed);
    // The expected summary is formatted from the counts that came back, so this checks the
    // messages only; the counts themselves are checked just above.
    EXPECT_EQ(strMessages, c.lpszMessages + FormatCompileSummary(counts));
  }
}

// The exit status is 0 when no file failed, 1 when the compile ran but a file failed, and 2 when
// the project could not be opened. The mixed project ends with 2 failed and so gives 1, although 2
// of its files compiled.
TEST_F(ProjectCompilerTest, CompileCommandExitsZeroOneOrTwo) {
  const std::string strGood = WriteProject(
      "good.lpj", Lines({"Lumbra project", "Version 24", "Output \"build\"", "Root \"Demo\"",
                         "  Group Beep \"Beeps\" ID=1000",
                         "    File Beep \"One\" ID=1001 Source=\"one.bep\"",
                         "    File Beep \"Three\" ID=1004 Source=\"three.bep\""}));
  // The file exists but its version is not a number, so it is refused while being read, unlike
  // missing.lpj, which is not there at all.
  const std::string strBroken = WriteProject("broken.lpj", "Lumbra project\r\nVersion x\r\n");
  struct Case {
    std::string strProject;
    bool bRebuild;
    int nStatus;
    std::string strLastLine;
  };
  const Case cases[] = {
      {strGood, false, 0, "1 compiled, 1 up to date, 0 failed\n"},
      {strGood, true, 0, "2 compiled, 0 up to date, 0 failed\n"},
      {m_strProject, false, 1, "2 compiled, 1 up to date, 2 failed\n"},
      {strBroken, false, 2, ""},
      {m_folder.At("missing.lpj"), false, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunCompile(c.strProject, c.bRebuild), c.nStatus) << c.strProject;
    // A project that does not open gives an error that starts with the program's prefix, and since
    // nothing was compiled no summary may appear in the output.
    if (c.nStatus == 2) {
      EXPECT_EQ(m_err.rfind("lumbra: ", 0), 0u) << m_err;
      EXPECT_EQ(m_out.find("compiled"), std::string::npos) << m_out;
      continue;
    }
    EXPECT_EQ(m_err, "");
    // Guards the subtraction below: with less output than the expected line the unsigned
    // difference would wrap to a huge position and substr would throw.
    ASSERT_GE(m_out.size(), c.strLastLine.size());
    // Only the end of the output is compared, because the lines of the single files come before
    // the summary.
    EXPECT_EQ(m_out.substr(m_out.size() - c.strLastLine.size()), c.strLastLine) << m_out;
  }
}

}  // namespace
