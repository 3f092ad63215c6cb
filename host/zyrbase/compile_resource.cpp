// CompileResource: one run of a resource compiler, judged by its exit status and its target.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/zyrbase/compile_stop.h"
#include "host/zyrbase/core/compile_report.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_app.h"
#include "platform/fs/win32_error.h"
#include "tools/common/temporary_file.h"

namespace {

bool IsBareName(const std::string& name) {
  return name.find_first_of("\\/:") == std::string::npos;
}

std::string FolderOfHostProgram() {
  char szPath[MAX_PATH];
  DWORD nLength = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
  std::string path(szPath, nLength < MAX_PATH ? nLength : 0);
  size_t nSeparator = path.find_last_of('\\');
  return nSeparator == std::string::npos ? std::string() : path.substr(0, nSeparator);
}

// The file that SearchPathA finds for name in the folders of lpszPath; "" when none.
std::string Search(const char* lpszPath, const std::string& name) {
  char szFound[MAX_PATH];
  DWORD nLength = SearchPathA(lpszPath, name.c_str(), ".exe", MAX_PATH, szFound, nullptr);
  return nLength > 0 && nLength < MAX_PATH ? std::string(szFound, nLength) : std::string();
}

// The program CreateProcess is to start for exe: a bare name found beside the host program or
// along PATH; any other name, or a bare one found nowhere, as given.
std::string FindProgram(const std::string& exe) {
  if (exe.empty() || !IsBareName(exe)) return exe;
  std::string found = Search(FolderOfHostProgram().c_str(), exe);
  if (!found.empty()) return found;
  DWORD nSize = GetEnvironmentVariableA("PATH", nullptr, 0);
  if (nSize > 0) {
    std::vector<char> path(nSize);
    GetEnvironmentVariableA("PATH", path.data(), nSize);
    found = Search(path.data(), exe);
  }
  return found.empty() ? exe : found;
}

HANDLE OpenInheritable(const char* lpszName, DWORD nAccess, DWORD nDisposition) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileA(lpszName, nAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     nDisposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Every line of the error file, after four blanks, into the messages.
void AppendErrorFile(const char* lpszErrorFile) {
  std::FILE* pFile = std::fopen(lpszErrorFile, "rb");
  if (pFile == nullptr) return;
  std::string text;
  char buffer[4096];
  size_t nRead;
  while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0) text.append(buffer, nRead);
  std::fclose(pFile);
  const std::string lines = zyrbase::IndentedErrorLines(text);
  size_t nStart = 0;
  while (nStart < lines.size()) {
    const size_t nEnd = lines.find('\n', nStart) + 1;
    ZyrAppendMessage(lines.substr(nStart, nEnd - nStart).c_str());
    nStart = nEnd;
  }
}

struct Run {
  bool bStarted = false;
  bool bStopped = false;  // a stop was asked for while it ran: it was ended
  DWORD nError = 0;       // when not started: the system's error
  DWORD nExitCode = 0;    // when started
};

// The job of every compiler this process starts. The system closes it when the process ends,
// however it ends (killed included), and then ends every compiler still in it: no compiler
// outlives its host.
HANDLE CompilerJob() {
  static HANDLE hJob = [] {
    HANDLE hMade = CreateJobObjectA(nullptr, nullptr);
    if (hMade != nullptr) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      SetInformationJobObject(hMade, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    return hMade;
  }();
  return hJob;
}

// Waits for hProcess to end, dispatching the thread's messages meanwhile, so that the host's
// windows keep painting and answering while a compiler runs; Esc asks for a stop. Returns
// true when the process ended, false when a stop was asked for first. A WM_QUIT met on the
// way is posted again afterwards.
bool WaitDispatching(HANDLE hProcess) {
  HANDLE handles[2] = {hProcess, CompileStopEvent()};
  bool bQuit = false;
  WPARAM nQuitCode = 0;
  bool bEnded = false;
  for (;;) {
    const DWORD nWait = MsgWaitForMultipleObjects(2, handles, FALSE, INFINITE, QS_ALLINPUT);
    if (nWait == WAIT_OBJECT_0) {
      bEnded = true;
      break;
    }
    if (nWait != WAIT_OBJECT_0 + 2) break;  // a stop, or a wait that failed
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        bQuit = true;
        nQuitCode = msg.wParam;
        continue;
      }
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        RequestCompileStop();
        continue;
      }
      CfApp* pApp = CfGetApp();
      if (pApp != nullptr && pApp->PreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  if (bQuit) PostQuitMessage(static_cast<int>(nQuitCode));
  return bEnded;
}

// Starts program with the command line and the error file as standard output and error, in
// the job of the host's compilers; waits for its end (WaitDispatching) or ends it when a stop
// is asked for. The compiler gets no console of its own: its output goes to the handles
// given, and (under Wine) no console host process starts beside every compiler.
Run StartAndWait(const std::string& program, const char* lpszCommandLine, HANDLE hErrorFile) {
  Run run;
  HANDLE hInput = OpenInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = hInput;
  startup.hStdOutput = hErrorFile;
  startup.hStdError = hErrorFile;
  std::vector<char> commandLine(lpszCommandLine, lpszCommandLine + std::strlen(lpszCommandLine));
  commandLine.push_back('\0');
  PROCESS_INFORMATION process = {};
  run.bStarted = program.empty() ? false
                                 : CreateProcessA(program.c_str(), commandLine.data(), nullptr,
                                                  nullptr, TRUE, DETACHED_PROCESS | CREATE_SUSPENDED,
                                                  nullptr, nullptr, &startup, &process) != FALSE;
  run.nError = run.bStarted ? 0 : (program.empty() ? ERROR_FILE_NOT_FOUND : GetLastError());
  if (hInput != INVALID_HANDLE_VALUE) CloseHandle(hInput);
  if (!run.bStarted) return run;
  // In the job before it runs a single instruction, so that it cannot outlive the host.
  HANDLE hJob = CompilerJob();
  if (hJob != nullptr) AssignProcessToJobObject(hJob, process.hProcess);
  ResumeThread(process.hThread);
  if (!WaitDispatching(process.hProcess)) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    run.bStopped = true;
  }
  GetExitCodeProcess(process.hProcess, &run.nExitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

// The folder part of lpszTarget with its final separator ("" for a bare name).
std::string FolderOf(const char* lpszTarget) {
  const std::string target(lpszTarget);
  const size_t nSeparator = target.find_last_of("\\/:");
  return nSeparator == std::string::npos ? std::string() : target.substr(0, nSeparator + 1);
}

// The names of the files in strFolder that have the form of a console compiler's temporary
// file: what a compiler writes before it becomes the target.
std::set<std::string> CompilerTemporaries(const std::string& strFolder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE hFind = FindFirstFileA((strFolder + "~*.tmp").c_str(), &found);
  if (hFind == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        IsTemporaryBesideName(found.cFileName)) {
      names.insert(found.cFileName);
    }
  } while (FindNextFileA(hFind, &found));
  FindClose(hFind);
  return names;
}

// Removes the compiler's temporary files of strFolder that were not there before it ran
// (before): a compiler that was stopped, killed or crashed had no time to remove its own. A
// file that another running program still holds open is left to it (the system refuses).
void RemoveNewTemporaries(const std::string& strFolder, const std::set<std::string>& before) {
  for (const std::string& strName : CompilerTemporaries(strFolder)) {
    if (before.count(strName) == 0) DeleteFileA((strFolder + strName).c_str());
  }
}

bool Exists(const char* lpszFile) {
  DWORD nAttributes = GetFileAttributesA(lpszFile);
  return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

zyrbase::CompileOutcome ZyrCompileResource(const char* lpszExe, const char* lpszCommandLine,
                                           const char* lpszErrorFile, const char* lpszTarget,
                                           int nID, const char* lpszName) {
  using zyrbase::CompileFailure;
  using zyrbase::CompileOutcome;
  HANDLE hErrorFile = OpenInheritable(lpszErrorFile, GENERIC_WRITE, CREATE_ALWAYS);
  if (hErrorFile == INVALID_HANDLE_VALUE) {
    const std::string reason = fs::Win32ErrorText(GetLastError());
    ZyrAppendMessage(zyrbase::ErrorFileUnwritableLine(lpszErrorFile, reason).c_str());
    DeleteFileA(lpszTarget);
    return CompileOutcome::Failure(CompileFailure::NoErrorFile, reason);
  }
  // A target of an earlier compile must not pass for this compile's.
  DeleteFileA(lpszTarget);
  const std::string strFolder = FolderOf(lpszTarget);
  const std::set<std::string> temporariesBefore = CompilerTemporaries(strFolder);
  Run run = StartAndWait(FindProgram(lpszExe), lpszCommandLine, hErrorFile);
  CloseHandle(hErrorFile);
  if (run.bStarted) RemoveNewTemporaries(strFolder, temporariesBefore);

  std::string strWhy;
  CompileOutcome outcome;
  if (run.bStopped) {
    outcome = CompileOutcome::Failure(CompileFailure::Stopped);
    strWhy = std::string("    Error: \"") + lpszExe + "\" was stopped\n";
  } else if (!run.bStarted) {
    outcome = CompileOutcome::Failure(CompileFailure::CannotStart,
                                      fs::Win32ErrorText(run.nError, lpszExe));
    strWhy = zyrbase::CannotStartLine(lpszExe, outcome.reason);
  } else if ((run.nExitCode & 0xF0000000u) == 0xC0000000u) {
    outcome = CompileOutcome::Failure(CompileFailure::Crashed, std::string(),
                                      static_cast<long>(run.nExitCode));
    strWhy = zyrbase::CrashedLine(lpszExe, run.nExitCode);
  } else if (run.nExitCode != 0) {
    outcome = CompileOutcome::Failure(CompileFailure::ExitStatus, std::string(),
                                      static_cast<long>(static_cast<LONG>(run.nExitCode)));
    strWhy = zyrbase::ExitStatusLine(lpszExe, static_cast<LONG>(run.nExitCode));
  } else if (!Exists(lpszTarget)) {
    outcome = CompileOutcome::Failure(CompileFailure::NoTarget);
    strWhy = zyrbase::NoTargetLine(lpszExe, lpszTarget);
  } else if (PrependWithLinkHeader(lpszTarget, nID, lpszName) != 0) {
    outcome = CompileOutcome::Failure(CompileFailure::NoLinkHeader);
    strWhy = zyrbase::LinkHeaderLine(lpszTarget);
  } else {
    return CompileOutcome::Compiled();
  }
  ZyrAppendMessage(strWhy.c_str());
  AppendErrorFile(lpszErrorFile);
  DeleteFileA(lpszTarget);
  return outcome;
}

enumOK CompileResource(const char* lpszExe, const char* lpszCommandLine, const char* lpszErrorFile,
                       const char* lpszTarget, int nID, const char* lpszName) {
  const zyrbase::CompileOutcome outcome =
      ZyrCompileResource(lpszExe, lpszCommandLine, lpszErrorFile, lpszTarget, nID, lpszName);
  return outcome.failed() ? 1 : 0;
}
