#include "host/lumbra/lumbra_run.h"

#include <memory>
#include <string>

#include "host/lumbra/editor_render.h"
#include "host/lumbra/file_adder.h"
#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/main_frame.h"
#include "host/lumbra/plugin_listing.h"
#include "host/lumbra/plugin_loader.h"
#include "host/lumbra/profile_location.h"
#include "host/lumbra/project_compiler.h"
#include "host/lumbra/project_document.h"
#include "host/lumbra/wave_duration.h"
#include "host/zyrbase/compile_stop.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob.h"
#include "host/zyrbase/dob_root.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_app.h"
#include "platform/fs/fs.h"

namespace {

std::string PluginsBesideProgram() {
  char szPath[MAX_PATH];
  DWORD nLength = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
  std::string strPath(szPath, nLength < MAX_PATH ? nLength : 0);
  return strPath.substr(0, strPath.find_last_of('\\') + 1) + "plugins";
}

// For its lifetime the message boxes of the application object pApp become lines
// "lumbra: <text>" on pErr, answered as after OK (or No, or Cancel): a mode without a user
// must never wait on a window.
class CMessagesAsLines {
 public:
  CMessagesAsLines(CfApp* pApp, std::FILE* pErr)
      : m_pApp(pApp), m_pBefore(pApp->SetMessageStream(pErr, "lumbra: ")) {}
  ~CMessagesAsLines() { m_pApp->SetMessageStream(m_pBefore, "lumbra: "); }
  CMessagesAsLines(const CMessagesAsLines&) = delete;
  CMessagesAsLines& operator=(const CMessagesAsLines&) = delete;

 private:
  CfApp* m_pApp;
  std::FILE* m_pBefore;
};

int Fail(std::FILE* pErr, const std::string& strWhy) {
  std::fprintf(pErr, "lumbra: %s\n", strWhy.c_str());
  std::fflush(pErr);
  return 1;
}

int ShowProperties(const LumbraCommandLine& commandLine, CProjectDocument& document,
                   std::FILE* pErr) {
  std::string strMessage;
  if (!document.Open(commandLine.project, &strMessage)) return Fail(pErr, strMessage);
  CDOb* pObject = document.FindByPath(commandLine.object);
  if (pObject == nullptr) {
    return Fail(pErr, "no object \"" + commandLine.object + "\" in " + commandLine.project);
  }
  INT_PTR nResult = pObject->EditProperties();
  if (nResult != IDOK && nResult != IDCANCEL) {
    return Fail(pErr, "the properties of \"" + commandLine.object + "\" cannot be shown");
  }
  if (document.IsModified() && !document.Save(&strMessage)) return Fail(pErr, strMessage);
  return 0;
}

// lumbra /compile: 2 when the project cannot be loaded, 1 when a file failed, 0 otherwise.
// A console's Ctrl+C, Ctrl+Break or close (under Wine: SIGINT) stops the compile.
BOOL WINAPI StopCompileOnInterrupt(DWORD nEvent) {
  if (nEvent != CTRL_C_EVENT && nEvent != CTRL_BREAK_EVENT && nEvent != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  RequestCompileStop();
  return TRUE;
}

// Makes the console's interrupts reach StopCompileOnInterrupt. A window program has a console
// only when it attached to its starter's; one started without (from a pipe, or from a Unix
// shell under Wine, where the system then drops SIGINT) gets a console of its own, hidden,
// through which the interrupts arrive. The standard handles stay those handed over.
void ListenForInterrupts() {
  if (GetConsoleWindow() == nullptr && !AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE hIn = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE hOut = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE hErr = GetStdHandle(STD_ERROR_HANDLE);
    if (AllocConsole()) {
      if (HWND hConsole = GetConsoleWindow()) ShowWindow(hConsole, SW_HIDE);
      SetStdHandle(STD_INPUT_HANDLE, hIn);
      SetStdHandle(STD_OUTPUT_HANDLE, hOut);
      SetStdHandle(STD_ERROR_HANDLE, hErr);
    }
  }
  SetConsoleCtrlHandler(nullptr, FALSE);  // interrupts are not ignored
  SetConsoleCtrlHandler(&StopCompileOnInterrupt, TRUE);
}

int CompileProject(const LumbraCommandLine& commandLine, CProjectDocument& document,
                   CLumbraHost& host, std::FILE* pErr) {
  std::string strMessage;
  if (!document.Open(commandLine.project, &strMessage)) {
    Fail(pErr, strMessage);
    return 2;
  }
  CProjectCompiler compiler(host);
  ListenForInterrupts();
  CompileCounts counts = compiler.Compile(document.Root(), commandLine.rebuild);
  // The handler stays until the process ends: a second interrupt that arrives as the compile
  // ends (a terminal's Ctrl+C reaches both the launcher and the host, and the launcher hands
  // it on) must not end the host before it returns its status.
  return counts.nFailed == 0 && !counts.bStopped ? 0 : 1;
}

// lumbra /new-file: 0 with the project saved; 1 when it cannot be opened or the file not added.
int AddFile(const LumbraCommandLine& commandLine, CProjectDocument& document, std::FILE* pErr) {
  std::string strMessage;
  if (!document.Open(commandLine.project, &strMessage)) return Fail(pErr, strMessage);
  if (AddNewFile(document, commandLine.group, commandLine.name, commandLine.source,
                 &strMessage) == nullptr) {
    return Fail(pErr, strMessage);
  }
  return 0;
}

// lumbra /preview: the file object's OnPreview, then a wait for as long as its source plays.
int Preview(const LumbraCommandLine& commandLine, CProjectDocument& document, std::FILE* pErr) {
  std::string strMessage;
  if (!document.Open(commandLine.project, &strMessage)) return Fail(pErr, strMessage);
  CDOb* pObject = document.FindByPath(commandLine.object);
  if (pObject == nullptr) {
    return Fail(pErr, "no object \"" + commandLine.object + "\" in " + commandLine.project);
  }
  if (!pObject->IsFile()) return Fail(pErr, "\"" + commandLine.object + "\" is not a file");
  CDObFile* pFile = static_cast<CDObFile*>(pObject);
  if (pFile->OnPreview() != 0) {
    return Fail(pErr, "\"" + commandLine.object + "\" cannot be previewed");
  }
  CfString strSource = pFile->m_strSourceFilename;
  ZyrFilenameRelToAbs(strSource);
  const long nMilliseconds = WaveDurationMs(strSource.GetString());
  if (nMilliseconds >= 0) WaitForSoundEnd(nMilliseconds);
  return 0;
}

}  // namespace

int OpenInWindow(const LumbraCommandLine& commandLine, CMainFrame& frame,
                 CProjectDocument& document, std::FILE* pErr) {
  if (commandLine.project.empty()) return 0;
  if (!commandLine.open) {
    frame.OpenProject(commandLine.project);
    return 0;
  }
  std::string strMessage;
  if (!document.Open(commandLine.project, &strMessage)) return Fail(pErr, strMessage);
  frame.ShowProject();
  CDOb* pObject = document.FindByPath(commandLine.object);
  if (pObject == nullptr) {
    return Fail(pErr, "no object \"" + commandLine.object + "\" in " + commandLine.project);
  }
  if (!pObject->IsFile()) return Fail(pErr, "\"" + commandLine.object + "\" is not a file");
  CDObFile* pFile = static_cast<CDObFile*>(pObject);
  if (frame.Editors().Find(pFile->m_pPluginInfo) == nullptr) {
    pFile->Edit();  // as a double click on it does
    frame.ShowProject();
    return 0;
  }
  if (frame.OpenEditor(pFile) == nullptr) {
    return Fail(pErr, "\"" + commandLine.object + "\" cannot be opened in its editor");
  }
  return 0;
}

namespace {

// What every mode but /help works with: the plug-ins' loader, the project document and the
// host over them, and the folder the plug-ins come from.
struct RunContext {
  RunContext(const LumbraCommandLine& line, std::FILE* pOutStream, std::FILE* pErrStream)
      : commandLine(line),
        pOut(pOutStream),
        pErr(pErrStream),
        document(loader),
        host(document, pOutStream),
        strPluginDir(line.pluginDir.empty() ? PluginsBesideProgram() : line.pluginDir) {}

  // Loads the plug-ins, with the problems met in the messages.
  void LoadPlugins() {
    loader.LoadFolder(strPluginDir.c_str());
    host.AppendMessage(FormatPluginProblems(loader).c_str());
  }

  const LumbraCommandLine& commandLine;
  std::FILE* pOut;
  std::FILE* pErr;
  CPluginLoader loader;
  CProjectDocument document;
  CLumbraHost host;
  std::string strPluginDir;
};

int RunWindow(RunContext& run) {
  CMainFrame frame(run.document, run.host);
  if (!frame.Create()) return Fail(run.pErr, "the main window cannot be made");
  frame.m_bQuitWhenDestroyed = true;
  frame.ShowWindow(SW_SHOWDEFAULT);
  UpdateWindow(frame.m_hWnd);
  run.LoadPlugins();
  frame.PluginsLoaded();
  int nStatus = 0;
  if (run.commandLine.open) {
    // /open ends the run when the object does not open: what goes wrong is told on pErr.
    CMessagesAsLines lines(CfGetApp(), run.pErr);
    nStatus = OpenInWindow(run.commandLine, frame, run.document, run.pErr);
  } else {
    nStatus = OpenInWindow(run.commandLine, frame, run.document, run.pErr);
  }
  if (nStatus != 0) return nStatus;
  CfGetApp()->Run();
  return 0;
}

int ListPlugins(RunContext& run) {
  run.loader.LoadFolder(run.strPluginDir.c_str());
  std::fputs(FormatPluginListing(run.loader).c_str(), run.pOut);
  std::fflush(run.pOut);
  return run.loader.Problems().empty() ? 0 : 1;
}

int RunProperties(RunContext& run) {
  run.LoadPlugins();
  return ShowProperties(run.commandLine, run.document, run.pErr);
}

int RunCompile(RunContext& run) {
  run.LoadPlugins();
  return CompileProject(run.commandLine, run.document, run.host, run.pErr);
}

int RunNewFile(RunContext& run) {
  run.LoadPlugins();
  return AddFile(run.commandLine, run.document, run.pErr);
}

int RunPreview(RunContext& run) {
  run.LoadPlugins();
  return Preview(run.commandLine, run.document, run.pErr);
}

int RunRenderPalette(RunContext& run) {
  run.LoadPlugins();
  EditorRender render;
  render.strFile = run.commandLine.file;
  render.strOutput = run.commandLine.output;
  render.nWidth = run.commandLine.width;
  render.nHeight = run.commandLine.height;
  return RenderEditorView(render, run.document, run.host, run.pErr);
}

// Sets the application's profile (/profile FILE made absolute, or the default one), then runs
// the mode's work in a context of its own.
int InContext(const LumbraCommandLine& commandLine, std::FILE* pOut, std::FILE* pErr,
              int (*pfnWork)(RunContext&)) {
  CfApp* pApp = CfGetApp();
  if (pApp == nullptr) return Fail(pErr, "no application object");
  const std::string strProfile =
      commandLine.profile.empty() ? DefaultProfilePath() : fs::FullPath(commandLine.profile);
  if (strProfile.empty()) {
    std::fputs("lumbra: the system names no application-data folder, so settings are not kept;"
               " give one with /profile FILE\n",
               pErr);
  }
  pApp->SetProfileFile(strProfile.c_str());
  RunContext run(commandLine, pOut, pErr);
  // Only the window and the property sheet of /properties wait for a user; every other mode
  // ends by itself.
  std::unique_ptr<CMessagesAsLines> pLines;
  if (commandLine.mode != LumbraMode::Window && commandLine.mode != LumbraMode::Properties) {
    pLines = std::make_unique<CMessagesAsLines>(pApp, pErr);
  }
  return pfnWork(run);
}

}  // namespace

int RunLumbra(const LumbraCommandLine& commandLine, std::FILE* pOut, std::FILE* pErr) {
  // One case for every mode and no default: a mode added without its work here does not
  // build (-Wswitch), instead of running another mode's.
  switch (commandLine.mode) {
    case LumbraMode::Help:
      std::fputs(LumbraUsage(), pOut);
      std::fflush(pOut);
      return 0;
    case LumbraMode::Window:
      return InContext(commandLine, pOut, pErr, RunWindow);
    case LumbraMode::Plugins:
      return InContext(commandLine, pOut, pErr, ListPlugins);
    case LumbraMode::Properties:
      return InContext(commandLine, pOut, pErr, RunProperties);
    case LumbraMode::Compile:
      return InContext(commandLine, pOut, pErr, RunCompile);
    case LumbraMode::NewFile:
      return InContext(commandLine, pOut, pErr, RunNewFile);
    case LumbraMode::Preview:
      return InContext(commandLine, pOut, pErr, RunPreview);
    case LumbraMode::RenderPalette:
      return InContext(commandLine, pOut, pErr, RunRenderPalette);
  }
  return Fail(pErr, "the mode of this command line has no work");
}
