#include "host/lumbra/main_frame.h"

#include <commctrl.h>

#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/project_compiler.h"
#include "host/lumbra/project_document.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_root.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_file_dialog.h"

namespace {

const char kProjectFilter[] = "Lumbra projects (*.lpj)|*.lpj|All files (*.*)|*.*||";
constexpr int kTreeWidth = 240;
constexpr int kMessagesHeight = 140;

// The tree view and the status bar are comctl32's: loaded here, at the first window, so that
// the command-line modes start without it.
bool LoadCommonControls() {
  HMODULE hLibrary = LoadLibraryA("comctl32.dll");
  if (hLibrary == nullptr) return false;
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  auto pfnInit = reinterpret_cast<InitFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(hLibrary, "InitCommonControlsEx")));
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
  return pfnInit != nullptr && pfnInit(&controls);
}

HMENU MakeMenu() {
  HMENU hFile = CreatePopupMenu();
  AppendMenuA(hFile, MF_STRING, ID_LUMBRA_OPEN, "&Open project...");
  AppendMenuA(hFile, MF_STRING, ID_LUMBRA_SAVE, "&Save");
  AppendMenuA(hFile, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(hFile, MF_STRING, ID_LUMBRA_EXIT, "E&xit");
  HMENU hObject = CreatePopupMenu();
  AppendMenuA(hObject, MF_STRING, ID_LUMBRA_PROPERTIES, "&Properties...");
  HMENU hProject = CreatePopupMenu();
  AppendMenuA(hProject, MF_STRING, ID_LUMBRA_COMPILE, "&Compile");
  AppendMenuA(hProject, MF_STRING, ID_LUMBRA_REBUILD_ALL, "&Rebuild All");
  HMENU hMenu = CreateMenu();
  AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
  AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hObject), "&Object");
  AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hProject), "&Project");
  return hMenu;
}

}  // namespace

CF_BEGIN_MESSAGE_MAP(CMainFrame, CfWnd)
CF_ON_MESSAGE(WM_SIZE, OnSize)
CF_ON_MESSAGE(WM_CLOSE, OnClose)
CF_ON_MESSAGE(WM_DESTROY, OnDestroy)
CF_ON_COMMAND(ID_LUMBRA_OPEN, OnOpen)
CF_ON_COMMAND(ID_LUMBRA_SAVE, OnSave)
CF_ON_COMMAND(ID_LUMBRA_EXIT, OnExit)
CF_ON_COMMAND(ID_LUMBRA_PROPERTIES, OnProperties)
CF_ON_COMMAND(ID_LUMBRA_COMPILE, OnCompile)
CF_ON_COMMAND(ID_LUMBRA_REBUILD_ALL, OnRebuildAll)
CF_END_MESSAGE_MAP()

CMainFrame::CMainFrame(CProjectDocument& document, CLumbraHost& host)
    : m_document(document), m_host(host) {}

CMainFrame::~CMainFrame() {
  if (m_hWnd != nullptr) DestroyWindow();
  m_host.Attach(nullptr, nullptr);
  CfApp* pApp = CfGetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
}

BOOL CMainFrame::Create() {
  if (!LoadCommonControls()) return FALSE;
  HMENU hMenu = MakeMenu();
  if (!CreateEx(0, nullptr, "Lumbra", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                CW_USEDEFAULT, 900, 640, nullptr, reinterpret_cast<UINT_PTR>(hMenu))) {
    DestroyMenu(hMenu);
    return FALSE;
  }
  CLIENTCREATESTRUCT client = {nullptr, 0xFF00};
  m_hWndMdiClient = CreateWindowExA(
      WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, m_hWnd,
      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_LUMBRA_MDI_CLIENT)),
      GetModuleHandleA(nullptr), &client);
  if (m_hWndMdiClient == nullptr || !m_wndTree.Create(m_hWnd, IDC_LUMBRA_TREE) ||
      !m_wndMessages.Create(m_hWnd, IDC_LUMBRA_MESSAGES) ||
      !m_wndStatusBar.Create(m_hWnd, IDC_LUMBRA_STATUS)) {
    DestroyWindow();
    return FALSE;
  }
  m_wndStatusBar.SetText("Ready");
  m_host.Attach(&m_wndMessages, &m_wndStatusBar);
  CfApp* pApp = CfGetApp();
  if (pApp != nullptr) pApp->m_pMainWnd = this;
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  OnSize(SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
  return TRUE;
}

bool CMainFrame::OpenProject(const std::string& strPath) {
  std::string strMessage;
  if (!m_document.Open(strPath, &strMessage)) {
    Report(strMessage);
    return false;
  }
  ShowProject();
  return true;
}

void CMainFrame::ShowProject() {
  m_wndTree.Fill(m_document.Root());
  UpdateCaption();
}

void CMainFrame::UpdateCaption() {
  std::string strCaption = "Lumbra";
  const std::string& strFile = m_document.Filename();
  if (!strFile.empty()) {
    strCaption += " - " + strFile.substr(strFile.find_last_of('\\') + 1);
    if (m_document.IsModified()) strCaption += " *";
  }
  SetWindowText(strCaption.c_str());
}

void CMainFrame::Report(const std::string& strText) {
  m_wndMessages.Append((strText + "\n").c_str());
  CfMessageBox(strText.c_str(), MB_OK | MB_ICONSTOP);
}

LRESULT CMainFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcA(m_hWnd, m_hWndMdiClient, message, wParam, lParam);
}

LRESULT CMainFrame::OnSize(WPARAM /*wParam*/, LPARAM lParam) {
  // Laid out here, so the frame's default does not give the whole area to the MDI client.
  if (m_hWndMdiClient == nullptr) return 0;
  const int nWidth = LOWORD(lParam);
  const int nStatus = m_wndStatusBar.Reposition();
  const int nHeight = HIWORD(lParam) > nStatus ? HIWORD(lParam) - nStatus : 0;
  const int nMessages = nHeight / 3 < kMessagesHeight ? nHeight / 3 : kMessagesHeight;
  const int nTree = nWidth / 3 < kTreeWidth ? nWidth / 3 : kTreeWidth;
  const int nTop = nHeight - nMessages;
  ::MoveWindow(m_wndTree.m_hWnd, 0, 0, nTree, nTop, TRUE);
  ::MoveWindow(m_hWndMdiClient, nTree, 0, nWidth - nTree, nTop, TRUE);
  ::MoveWindow(m_wndMessages.m_hWnd, 0, nTop, nWidth, nMessages, TRUE);
  return 0;
}

LRESULT CMainFrame::OnClose(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (SaveIfWanted()) DestroyWindow();
  return 0;
}

LRESULT CMainFrame::OnDestroy(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  m_host.Attach(nullptr, nullptr);
  if (m_bQuitWhenDestroyed) PostQuitMessage(0);
  return 0;
}

BOOL CMainFrame::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader->idFrom != IDC_LUMBRA_TREE) return FALSE;
  if (pHeader->code == TVN_SELCHANGEDA) {
    CDOb* pObject = m_wndTree.GetSelectedObject();
    CfString strText;
    if (pObject != nullptr && (pObject->IsFile() || pObject->IsGroup())) {
      strText.Format("%s (%s), ID %d, %s", pObject->m_strName.GetString(),
                     pObject->GetFileTypeName().GetString(), pObject->GetID(),
                     pObject->IsFile() ? pObject->GetIDName().GetString() : "group");
    } else if (pObject != nullptr) {
      strText = pObject->m_strName;
    }
    m_wndStatusBar.SetText(strText);
    *pResult = 0;
    return TRUE;
  }
  if (pHeader->code == static_cast<UINT>(NM_DBLCLK)) {
    CDOb* pObject = m_wndTree.GetSelectedObject();
    if (pObject != nullptr && pObject->IsFile()) {
      static_cast<CDObFile*>(pObject)->Edit();
      UpdateCaption();
    }
    *pResult = 1;
    return TRUE;
  }
  return FALSE;
}

void CMainFrame::OnOpen() {
  if (!SaveIfWanted()) return;
  CfFileDialog dialog(TRUE, "lpj", nullptr, OFN_HIDEREADONLY, kProjectFilter, this);
  if (dialog.DoModal() != IDOK) return;
  OpenProject(dialog.GetPathName().GetString());
}

void CMainFrame::OnSave() {
  std::string strMessage;
  if (m_document.Root() == nullptr) return;
  if (!m_document.Save(&strMessage)) {
    Report(strMessage);
    return;
  }
  UpdateCaption();
}

void CMainFrame::OnExit() { SendMessage(WM_CLOSE); }

void CMainFrame::OnProperties() {
  CDOb* pObject = m_wndTree.GetSelectedObject();
  if (pObject == nullptr) {
    CfMessageBox("Select an object of the project tree first.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  pObject->EditProperties();
  UpdateCaption();
}

void CMainFrame::OnCompile() { CompileProject(false); }

void CMainFrame::OnRebuildAll() { CompileProject(true); }

void CMainFrame::CompileProject(bool bRebuild) {
  if (m_document.Root() == nullptr) {
    CfMessageBox("Open a project first.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  CProjectCompiler(m_host).Compile(m_document.Root(), bRebuild);
}

bool CMainFrame::SaveIfWanted() {
  if (!m_document.IsModified()) return true;
  const std::string& strFile = m_document.Filename();
  std::string strQuestion = "Save the changes to " + strFile + "?";
  switch (CfMessageBox(strQuestion.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
      std::string strMessage;
      if (m_document.Save(&strMessage)) return true;
      Report(strMessage);
      return false;
    }
    case IDNO:
      return true;
    default:
      return false;
  }
}
