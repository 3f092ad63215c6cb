// CompileResource with the tests' own compiler, zyrbase_test_compiler.exe, which is built
// beside this test program (the host program of these tests).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "host/zyrbase/compile_stop.h"
#include "host/zyrbase/core/link_header.h"
#include "host/zyrbase/testing/recording_host.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/fs/win32_error.h"
#include "platform/testing/temp_dir.h"

namespace {

// Runs real compiler processes through CompileResource and ZyrCompileResource and checks what each
// leaves behind: the result, the messages the host got, the target file and the record the
// compiler wrote about itself. The fixture gives each test its own folder, paths and recording
// host, and the -mode option in the command line chooses how the compiler behaves. The tests go
// from success and program lookup, through each way of failing, to a compiler that hangs and must
// be ended from outside. Those last tests follow the compiler through a named event and a named
// mutex.
const char kCompiler[] = "zyrbase_test_compiler.exe";

// Takes the path of the running program and cuts it at the last backslash, which is dropped too:
// C:\t\a.exe gives C:\t. Callers therefore put the backslash back before a file name.
std::string FolderOfThisProgram() {
  char szPath[MAX_PATH];
  DWORD nLength = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
  std::string path(szPath, nLength);
  return path.substr(0, path.find_last_of('\\'));
}

// A compile in a fresh folder, started from another working directory than the compiler's,
// so that a bare name is found beside the host program and nowhere else.
class CompileResourceTest : public ::testing::Test {
 protected:
  // The paths are built from m_dir, so it must be initialised before them. Only the out folder is
  // made here; the folder named missing stays absent, and the test of an unwritable error file
  // depends on that.
  CompileResourceTest()
      : m_target(Windows(m_dir.At("out/hello.bin"))),
        m_errors(Windows(m_dir.At("out/hello.err"))),
        m_record(Windows(m_dir.At("record.txt"))),
        m_cwd(m_dir.path()) {
    CreateDirectoryA(Windows(m_dir.At("out")).c_str(), nullptr);
  }

  // Works on its own copy of the name. The messages are compared character for character with
  // these paths, so the tests use a single spelling, with backslashes.
  static std::string Windows(std::string name) {
    for (char& c : name) {
      if (c == '/') c = '\\';
    }
    return name;
  }

  // The compiler's command line for mode, with the record and target options.
  std::string CommandLine(const std::string& exe, const std::string& mode) const {
    // The record and target paths are quoted so that a blank in the temporary folder's name does
    // not split them. The mode is not quoted and must hold no blank.
    return exe + " -record \"" + m_record + "\" -mode " + mode + " -bin \"" + m_target + "\"";
  }

  // The two lines the compiler recorded: its command line and its own path.
  std::vector<std::string> Recorded() const {
    // Only text that ends in a line feed counts as a line, so a tail without one is left out, and
    // an empty text gives an empty list.
    std::string text = Slurp(m_record);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

  // The files of the target's folder named as a compiler's temporary file is ("~*.tmp").
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE hFind = FindFirstFileA(Windows(m_dir.At("out/~*.tmp")).c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE) return names;
    do {
      names.push_back(found.cFileName);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    return names;
  }
  // A temporary file of an earlier run, which no compile of this host's may take for its own.
  void WriteOlderTemporary() const { m_dir.Write("out/" + kOlder, std::string("older")); }
  const std::string kOlder = "~0badf00d.tmp";

  // Puts a file in the target's place, so that a later check for no target shows that the compile
  // removed it, not merely that none was made.
  void WriteStaleTarget() const { m_dir.Write("out/hello.bin", std::string("stale")); }
  bool TargetExists() const {
    return GetFileAttributesA(m_target.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  // Members are initialised in this order and destroyed in reverse: m_dir comes first because the
  // paths and m_cwd are made from it, and it outlives them all.
  TempDir m_dir;
  std::string m_target;
  std::string m_errors;
  std::string m_record;
  WorkingDirectory m_cwd;
  RecordingHost m_host;
};

TEST_F(CompileResourceTest, ABareNameRunsBesideTheHostWithTheLineAsGivenAndGetsTheLinkHeader) {
  // The doubled blank and the blank at the end are there on purpose: the recorded line must match
  // them, which shows that the line is passed on without being split and joined again.
  const std::string line = CommandLine(kCompiler, "ok") + "  -quiet ";
  ASSERT_EQ(CompileResource(kCompiler, line.c_str(), m_errors.c_str(), m_target.c_str(), 1001,
                            "Hello"),
            0);
  EXPECT_EQ(m_host.m_messages, "");
  EXPECT_EQ(Recorded(), (std::vector<std::string>{line, FolderOfThisProgram() + "\\" + kCompiler}));

  std::vector<uint8_t> bytes = m_dir.Read("out/hello.bin");
  zyrbase::LinkHeader header;
  // An assertion, since the checks below read the header's fields and use header_size as an offset
  // into the bytes.
  ASSERT_EQ(zyrbase::ParseLinkHeader(bytes.data(), bytes.size(), &header),
            zyrbase::LinkHeaderParse::Parsed);
  EXPECT_EQ(header.id, 1001);
  EXPECT_EQ(header.name, "Hello");
  EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(header.header_size), bytes.end()),
            "compiled\n");
  // The payload size leaves the header out: "compiled" and its line feed are 9 bytes.
  EXPECT_EQ(header.payload_size, 9u);
}

TEST_F(CompileResourceTest, ABareNameNotBesideTheHostIsFoundAlongThePathWithExeAdded) {
  const std::string bin = Windows(m_dir.At("bin"));
  CreateDirectoryA(bin.c_str(), nullptr);
  const std::string beside = FolderOfThisProgram() + "\\" + kCompiler;
  // Two copies go into the folder on the path. The first has a name that is not beside the host,
  // so only the path can find it; the second has the same name as the compiler beside the host, to
  // show which of the two wins.
  ASSERT_TRUE(CopyFileA(beside.c_str(), (bin + "\\path_compiler.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(beside.c_str(), (bin + "\\" + kCompiler).c_str(), FALSE));
  // An environment variable holds at most 32767 characters, so this takes the longest one with its
  // terminator.
  char szPath[32768];
  DWORD nLength = GetEnvironmentVariableA("PATH", szPath, sizeof szPath);
  const std::string saved(szPath, nLength);
  SetEnvironmentVariableA("PATH", (bin + ";" + saved).c_str());

  // While PATH is changed the checks are EXPECT, not ASSERT: a failed ASSERT would leave the test
  // before PATH is restored and change the lookup for later tests in this process.
  EXPECT_EQ(CompileResource("path_compiler", CommandLine("path_compiler", "ok").c_str(),
                            m_errors.c_str(), m_target.c_str(), 1, "A"),
            0);
  // Read before the second compile, which records to the same file.
  const std::vector<std::string> fromPath = Recorded();
  EXPECT_EQ(CompileResource(kCompiler, CommandLine(kCompiler, "ok").c_str(), m_errors.c_str(),
                            m_target.c_str(), 1, "A"),
            0);
  const std::vector<std::string> fromBeside = Recorded();
  SetEnvironmentVariableA("PATH", saved.c_str());

  ASSERT_EQ(fromPath.size(), 2u);
  EXPECT_EQ(fromPath[1], bin + "\\path_compiler.exe");
  ASSERT_EQ(fromBeside.size(), 2u);
  // The compiler's own path is the one beside the host, although the folder with its copy stands
  // first in PATH.
  EXPECT_EQ(fromBeside[1], beside);
  EXPECT_EQ(m_host.m_messages, "");
}

// One way for the compiler to fail and what must be seen of it. The message is a function because
// it can hold the target's path, which is known only once a fixture exists; a lambda without
// captures converts to such a pointer.
struct FailureCase {
  const char* mode;
  bool bStaleTarget;  // a target from an earlier compile lies there before
  std::string (*expected)(const std::string& target);
  zyrbase::CompileFailure failure;
  long nCode;  // the exit status or exception in the outcome
};

// The lines after the first in each message are the compiler's own, indented by four blanks. The
// exception code is cast to long, which has 32 bits on Windows, so 0xC0000005 is compared as
// -1073741819.
const FailureCase kFailures[] = {
    {"fail", false,
     [](const std::string&) {
       return std::string("    Error: \"zyrbase_test_compiler.exe\" ended with exit status 1\n"
                          "    reading the source\n"
                          "    Invalid audibility level option: '0'\n");
     },
     zyrbase::CompileFailure::ExitStatus, 1},
    {"status:-1", false,
     [](const std::string&) {
       return std::string("    Error: \"zyrbase_test_compiler.exe\" ended with exit status -1\n");
     },
     zyrbase::CompileFailure::ExitStatus, -1},
    {"notarget", true,
     [](const std::string& target) {
       return "    Error: \"zyrbase_test_compiler.exe\" made no target \"" + target + "\"\n" +
              "    nothing to do\n";
     },
     zyrbase::CompileFailure::NoTarget, 0},
    {"crash", false,
     [](const std::string&) {
       return std::string(
           "    Error: \"zyrbase_test_compiler.exe\" crashed with exception 0xC0000005\n"
           "    about to crash\n");
     },
     zyrbase::CompileFailure::Crashed, static_cast<long>(0xC0000005u)},
};

// A compiler that ends before it could remove its temporary file (here: it crashes) leaves
// none behind either: the host removes what appeared beside the target while it ran, and
// only that.
TEST_F(CompileResourceTest, EachFailureSaysWhyThenTheCompilersLinesAndLeavesNoTarget) {
  WriteOlderTemporary();
  for (const FailureCase& failure : kFailures) {
    SCOPED_TRACE(failure.mode);
    m_host.m_messages.clear();
    if (failure.bStaleTarget) WriteStaleTarget();
    EXPECT_EQ(CompileResource(kCompiler, CommandLine(kCompiler, failure.mode).c_str(),
                              m_errors.c_str(), m_target.c_str(), 1001, "Hello"),
              1);
    EXPECT_EQ(m_host.m_messages, failure.expected(m_target));
    EXPECT_FALSE(TargetExists());
    // The same run, saying what it came to.
    m_host.m_messages.clear();
    if (failure.bStaleTarget) WriteStaleTarget();
    const zyrbase::CompileOutcome outcome =
        ZyrCompileResource(kCompiler, CommandLine(kCompiler, failure.mode).c_str(),
                           m_errors.c_str(), m_target.c_str(), 1001, "Hello");
    EXPECT_EQ(outcome.result, zyrbase::CompileResult::Failed);
    EXPECT_EQ(outcome.failure, failure.failure);
    EXPECT_EQ(outcome.code, failure.nCode);
    EXPECT_EQ(m_host.m_messages, failure.expected(m_target));
    EXPECT_FALSE(TargetExists());
    EXPECT_EQ(Temporaries(), std::vector<std::string>{kOlder});
  }
}

TEST_F(CompileResourceTest, AProgramThatCannotStartGetsTheSystemsTextAndLeavesNoTarget) {
  // The old target must go even though no compiler ever runs to replace it.
  WriteStaleTarget();
  const zyrbase::CompileOutcome outcome =
      ZyrCompileResource("no_such_compiler.exe", "no_such_compiler.exe -bin x", m_errors.c_str(),
                         m_target.c_str(), 1, "A");
  EXPECT_EQ(outcome.failure, zyrbase::CompileFailure::CannotStart);
  // The reason holds the system's text alone; the message puts the program's name in front of it
  // and a line feed after.
  EXPECT_EQ(outcome.reason, fs::Win32ErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(m_host.m_messages, "    Error: cannot start \"no_such_compiler.exe\": " +
                                   fs::Win32ErrorText(ERROR_FILE_NOT_FOUND) + "\n");
  EXPECT_FALSE(TargetExists());
}

TEST_F(CompileResourceTest, AnErrorFileThatCannotBeWrittenStartsNothing) {
  const std::string errors = Windows(m_dir.At("missing/hello.err"));
  const zyrbase::CompileOutcome outcome = ZyrCompileResource(
      kCompiler, CommandLine(kCompiler, "ok").c_str(), errors.c_str(), m_target.c_str(), 1, "A");
  EXPECT_EQ(outcome.failure, zyrbase::CompileFailure::NoErrorFile);
  EXPECT_EQ(outcome.reason, fs::Win32ErrorText(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(m_host.m_messages, "    Error: cannot write the error file \"" + errors +
                                   "\": " + fs::Win32ErrorText(ERROR_PATH_NOT_FOUND) + "\n");
  // The compiler records its command line when it runs, so an empty record shows that it was not
  // started.
  EXPECT_TRUE(Recorded().empty());
  EXPECT_FALSE(TargetExists());
}

TEST_F(CompileResourceTest, ATargetThatCannotTakeTheLinkHeaderIsRemoved) {
  // One character over the longest name allowed. The compiler itself succeeds in this mode, so the
  // failure comes afterwards, and the target it made must be removed again.
  const std::string longName(zyrbase::kMaxLinkNameLength + 1, 'n');
  const zyrbase::CompileOutcome outcome =
      ZyrCompileResource(kCompiler, CommandLine(kCompiler, "ok").c_str(), m_errors.c_str(),
                         m_target.c_str(), 1, longName.c_str());
  EXPECT_EQ(outcome.failure, zyrbase::CompileFailure::NoLinkHeader);
  EXPECT_EQ(m_host.m_messages, "    Could not add link-header to '" + m_target + "'\n");
  EXPECT_FALSE(TargetExists());
}

// A compiler that never ends is ended by a stop, asked for by the host (Stop Compile, Ctrl+C)
// or by Esc pressed while the host waits: the compile fails saying so, and no target is left.
TEST_F(CompileResourceTest, AHungCompilerIsEndedByAStopOrByEscAndLeavesNoTarget) {
  const DWORD nWaiter = GetCurrentThreadId();
  WriteOlderTemporary();
  const struct {
    const char* what;
    void (*stop)(DWORD nWaiter);
  } cases[] = {
      {"a stop asked for", [](DWORD) { RequestCompileStop(); }},
      {"Esc", [](DWORD nThread) { PostThreadMessageA(nThread, WM_KEYDOWN, VK_ESCAPE, 0); }},
  };
  int nCase = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string strName =
        "zyr-hang-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(nCase++);
    HANDLE hStarted = CreateEventA(nullptr, TRUE, FALSE, (strName + "-started").c_str());
    ASSERT_NE(hStarted, nullptr);
    HANDLE hAlive = nullptr;
    std::thread stopper([&] {
      if (WaitForSingleObject(hStarted, 30000) != WAIT_OBJECT_0) return;
      hAlive = OpenMutexA(SYNCHRONIZE, FALSE, (strName + "-alive").c_str());
      c.stop(nWaiter);
    });
    m_host.m_messages.clear();
    EXPECT_EQ(CompileResource(kCompiler, CommandLine(kCompiler, "hang:" + strName).c_str(),
                              m_errors.c_str(), m_target.c_str(), 1, "A"),
              1);
    stopper.join();
    ClearCompileStop();
    EXPECT_EQ(m_host.m_messages, "    Error: \"zyrbase_test_compiler.exe\" was stopped\n");
    EXPECT_FALSE(TargetExists());
    EXPECT_EQ(Temporaries(), std::vector<std::string>{kOlder});
    // The compiler has ended: the mutex it held is abandoned.
    ASSERT_NE(hAlive, nullptr);
    EXPECT_EQ(WaitForSingleObject(hAlive, 0), WAIT_ABANDONED);
    CloseHandle(hAlive);
    CloseHandle(hStarted);
  }
}

// The compiler does not outlive its host: the host here (zyrbase_compile_host.exe, a program
// of these tests that runs CompileResource) is killed while its compiler hangs, and the system
// ends the compiler with it.
TEST_F(CompileResourceTest, AKilledHostTakesItsCompilerWithIt) {
  const std::string strName = "zyr-orphan-" + std::to_string(GetCurrentProcessId());
  HANDLE hStarted = CreateEventA(nullptr, TRUE, FALSE, (strName + "-started").c_str());
  ASSERT_NE(hStarted, nullptr);
  std::string strLine = "zyrbase_compile_host.exe " + std::string(kCompiler) + " \"" +
                        CommandLine(kCompiler, "hang:" + strName) + "\" \"" + m_errors + "\" \"" +
                        m_target + "\"";
  const std::string strHost = FolderOfThisProgram() + "\\zyrbase_compile_host.exe";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION host = {};
  // CreateProcessA takes the command line as a writable buffer, so it is copied into a vector and
  // given its terminator.
  std::vector<char> line(strLine.begin(), strLine.end());
  line.push_back('\0');
  ASSERT_TRUE(CreateProcessA(strHost.c_str(), line.data(), nullptr, nullptr, FALSE,
                             DETACHED_PROCESS, nullptr, nullptr, &startup, &host));
  ASSERT_EQ(WaitForSingleObject(hStarted, 30000), WAIT_OBJECT_0);
  // Opened while the compiler lives, for a mutex vanishes with its last handle and could not be
  // opened by name afterwards.
  HANDLE hAlive = OpenMutexA(SYNCHRONIZE, FALSE, (strName + "-alive").c_str());
  ASSERT_NE(hAlive, nullptr);
  TerminateProcess(host.hProcess, 9);
  // TerminateProcess only begins the ending, so the wait makes sure that the host is gone.
  WaitForSingleObject(host.hProcess, INFINITE);
  // Within the time a test may take, never a sleep: the compiler's end abandons its mutex.
  EXPECT_EQ(WaitForSingleObject(hAlive, 30000), WAIT_ABANDONED);
  CloseHandle(hAlive);
  CloseHandle(host.hThread);
  CloseHandle(host.hProcess);
  CloseHandle(hStarted);
  // What it wrote is gone before the next compile starts its compiler.
  ASSERT_TRUE(TargetExists());
  // This mode makes no target of its own, so if none is there afterwards, the compile removed the
  // one left by the killed run.
  EXPECT_EQ(CompileResource(kCompiler, CommandLine(kCompiler, "notarget").c_str(),
                            m_errors.c_str(), m_target.c_str(), 1, "A"),
            1);
  EXPECT_FALSE(TargetExists());
}

}  // namespace
