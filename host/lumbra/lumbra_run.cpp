#include "host/lumbra/lumbra_run.h"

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
int CompileProject(const LumbraCommandLine& commandLine, CProjectDocument& document,
                   CLumbraHost& host, std::FILE* pErr) {
  std::string strMessage;
  if (!document.Open(commandLine.project, &strMessage)) {
    Fail(pErr, strMessage);
    return 2;
  }
  CProjectCompiler compiler(host);
  CompileCounts counts = compiler.Compile(document.Root(), commandLine.rebuild);
  return counts.nFailed == 0 ? 0 : 1;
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

int RunWindow(const LumbraCommandLine& commandLine, CPluginLoader& loader,
              CProjectDocument& document, CLumbraHost& host, std::FILE* pErr,
              const std::string& strPluginDir) {
  CMainFrame frame(document, host);
  if (!frame.Create()) return Fail(pErr, "the main window cannot be made");
  frame.m_bQuitWhenDestroyed = true;
  frame.ShowWindow(SW_SHOWDEFAULT);
  UpdateWindow(frame.m_hWnd);
  loader.LoadFolder(strPluginDir.c_str());
  host.AppendMessage(FormatPluginProblems(loader).c_str());
  frame.PluginsLoaded();
  const int nStatus = OpenInWindow(commandLine, frame, document, pErr);
  if (nStatus != 0) return nStatus;
  CfGetApp()->Run();
  return 0;
}

}  // namespace

int RunLumbra(const LumbraCommandLine& commandLine, std::FILE* pOut, std::FILE* pErr) {
  if (commandLine.mode == LumbraMode::Help) {
    std::fputs(LumbraUsage(), pOut);
    std::fflush(pOut);
    return 0;
  }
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

  const std::string strPluginDir =
      commandLine.pluginDir.empty() ? PluginsBesideProgram() : commandLine.pluginDir;
  CPluginLoader loader;
  CProjectDocument document(loader);
  CLumbraHost host(document, pOut);
  if (commandLine.mode == LumbraMode::Window) {
    return RunWindow(commandLine, loader, document, host, pErr, strPluginDir);
  }
  loader.LoadFolder(strPluginDir.c_str());
  if (commandLine.mode == LumbraMode::Plugins) {
    std::fputs(FormatPluginListing(loader).c_str(), pOut);
    std::fflush(pOut);
    return loader.Problems().empty() ? 0 : 1;
  }
  host.AppendMessage(FormatPluginProblems(loader).c_str());
  if (commandLine.mode == LumbraMode::Compile) {
    return CompileProject(commandLine, document, host, pErr);
  }
  if (commandLine.mode == LumbraMode::Preview) return Preview(commandLine, document, pErr);
  if (commandLine.mode == LumbraMode::NewFile) return AddFile(commandLine, document, pErr);
  if (commandLine.mode == LumbraMode::RenderPalette) {
    EditorRender render;
    render.strFile = commandLine.file;
    render.strOutput = commandLine.output;
    render.nWidth = commandLine.width;
    render.nHeight = commandLine.height;
    return RenderEditorView(render, document, host, pErr);
  }
  return ShowProperties(commandLine, document, pErr);
}
