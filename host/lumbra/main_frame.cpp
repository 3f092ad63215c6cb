/*
 * Runs the host's main window: it builds the frame and its panes, lays them out, and turns
 * commands, keys and tree notifications into work on the project document, the editors and the
 * compiler. Create comes first, since opening a project fills the tree and reports into the
 * message window it makes. A compile runs inside a command while messages still arrive, so closing
 * and command routing both ask the host whether one is running. After a change to the project the
 * caption is built again from the document's state.
 */
#include "host/lumbra/main_frame.h"

#include <commctrl.h>

#include <vector>

#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/project_compiler.h"
#include "host/lumbra/project_document.h"
#include "host/zyrbase/compile_stop.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_root.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_file_dialog.h"
#include "platform/afx/cf_system_import.h"

namespace {

// Upper limits in pixels; RecalcLayout gives a pane a third of the space when that is less.
constexpr int kTreeWidth = 240;
constexpr int kMessagesHeight = 140;

// The tree view and the status bar are comctl32's: loaded here, at the first window, so that
// the command-line modes start without it.
bool LoadCommonControls() {
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  // Looked up at run time, so a missing DLL or function makes Create return FALSE instead of
  // keeping the program from starting.
  auto pfnInit = CfSysFunctionAs<InitFunction>("comctl32.dll", "InitCommonControlsEx");
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
  return pfnInit != nullptr && pfnInit(&controls);
}

}  // namespace

// Stop Compile and the Add Group commands have no entry here: OnCmdMsg answers them before the map
// is searched, the latter because their number depends on the plug-ins loaded.
CF_BEGIN_MESSAGE_MAP(CMainFrame, CfMDIFrameWnd)
CF_ON_MESSAGE(WM_CLOSE, OnClose)
CF_ON_WM_DESTROY()
CF_ON_COMMAND(ID_LUMBRA_NEW_PROJECT, OnNewProject)
CF_ON_COMMAND(ID_LUMBRA_OPEN, OnOpen)
CF_ON_COMMAND(ID_LUMBRA_SAVE, OnSave)
CF_ON_COMMAND(ID_LUMBRA_EXIT, OnExit)
CF_ON_COMMAND(ID_LUMBRA_ADD_FILE, OnAddFile)
CF_ON_COMMAND(ID_LUMBRA_REMOVE, OnRemove)
CF_ON_COMMAND(ID_LUMBRA_RENAME, OnRename)
CF_ON_COMMAND(ID_LUMBRA_PROPERTIES, OnProperties)
CF_ON_COMMAND(ID_LUMBRA_OPEN_SELECTED, OnOpenSelected)
CF_ON_COMMAND(ID_LUMBRA_COMPILE, OnCompile)
CF_ON_UPDATE_COMMAND_UI(ID_LUMBRA_COMPILE, OnUpdateCompile)
CF_ON_COMMAND(ID_LUMBRA_REBUILD_ALL, OnRebuildAll)
CF_ON_UPDATE_COMMAND_UI(ID_LUMBRA_REBUILD_ALL, OnUpdateCompile)
CF_ON_COMMAND(ID_LUMBRA_COMPILE_AND_LINK, OnCompileAndLink)
CF_ON_UPDATE_COMMAND_UI(ID_LUMBRA_COMPILE_AND_LINK, OnUpdateCompileAndLink)
CF_ON_COMMAND(ID_LUMBRA_LAUNCH_SERVER, OnLaunchServer)
CF_ON_COMMAND(kCfIdAppAbout, OnAbout)
CF_END_MESSAGE_MAP()

CMainFrame::CMainFrame(CProjectDocument& document, CLumbraHost& host)
    : m_document(document), m_host(host) {
  // The frame belongs to whoever constructed it. Its destructor destroys the window, so the
  // window's end must not delete the object in turn.
  m_bAutoDelete = FALSE;
}

CMainFrame::~CMainFrame() {
  // Done here and not left to a base destructor: OnDestroy uses m_editors and m_host, which are
  // reachable only while this is still a CMainFrame.
  if (m_hWnd != nullptr) DestroyWindow();
  m_host.Attach(nullptr, nullptr);
  CfApp* pApp = CfGetApp();
  // Cleared only when it still points here, so that a main window set by someone else stays.
  if (pApp != nullptr && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
  if (m_hAccelTable != nullptr) DestroyAcceleratorTable(m_hAccelTable);
  if (m_hAccelTree != nullptr) DestroyAcceleratorTable(m_hAccelTree);
}

BOOL CMainFrame::Create() {
  if (!LoadCommonControls()) return FALSE;
  m_hMenuDefault = MakeHostMenu({});  // the frame's own menu, destroyed with the frame
  // The key tables outlive the window and are kept when Create is called again; the menu goes with
  // the window and is made anew each time.
  if (m_hAccelTable == nullptr) m_hAccelTable = MakeHostAccelerators();
  if (m_hAccelTree == nullptr) m_hAccelTree = MakeTreeAccelerators();
  if (!CfFrameWnd::Create("Lumbra", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                          CfRect(40, 30, 940, 670), nullptr, m_hMenuDefault)) {
    return FALSE;
  }
  // The first child that fails ends the chain, and destroying the frame takes the children already
  // made with it.
  if (m_hWndMDIClient == nullptr || !m_wndTree.Create(m_hWnd, IDC_LUMBRA_TREE) ||
      !m_wndMessages.Create(m_hWnd, IDC_LUMBRA_MESSAGES) ||
      !m_wndStatusBar.Create(this)) {
    DestroyWindow();
    return FALSE;
  }
  m_wndStatusBar.SetText("Ready");
  m_host.Attach(&m_wndMessages, &m_wndStatusBar);
  CfApp* pApp = CfGetApp();
  if (pApp != nullptr) pApp->m_pMainWnd = this;
  // Layout requests that came while the window was being built returned early, as the status bar
  // did not exist yet; this call places the panes for the first time.
  RecalcLayout();
  PluginsLoaded();
  return TRUE;
}

// The names go into the menu in the order of Plugins(), because OnCmdMsg turns a menu ID back into
// an index of that list. The problem list keeps its earlier entries, so only those past nKnown are
// printed: with 2 known and 3 after Build, just the one at index 2.
void CMainFrame::PluginsLoaded() {
  std::vector<std::string> typeNames;
  for (const CLoadedPlugin& plugin : m_document.Loader().Plugins()) {
    typeNames.push_back(plugin.info.TypeName);
  }
  FillAddGroupMenu(m_hMenuDefault, typeNames);
  const size_t nKnown = m_editors.Problems().size();
  m_editors.Build(m_document.Loader());
  for (size_t i = nKnown; i < m_editors.Problems().size(); ++i) {
    m_wndMessages.Append((m_editors.Problems()[i] + "\n").c_str());
  }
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

void CMainFrame::ShowProject() { ShowTree(nullptr); }

void CMainFrame::ShowTree(CDOb* pSelected) {
  // Fill comes before the selection, since pSelected can be selected only once the tree has an
  // item for it.
  m_wndTree.Fill(m_document.Root());
  if (pSelected != nullptr) m_wndTree.SelectObject(pSelected);
  UpdateCaption();
}

void CMainFrame::UpdateCaption() {
  std::string strCaption = "Lumbra";
  const std::string& strFile = m_document.Filename();
  if (!strFile.empty()) {
    // Without a backslash find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // used.
    strCaption += " - " + strFile.substr(strFile.find_last_of('\\') + 1);
    if (m_document.IsModified()) strCaption += " *";
  }
  SetWindowText(strCaption.c_str());
}

void CMainFrame::Report(const std::string& strText) {
  // Written before the box, which blocks until it is answered, so the line can already be read
  // behind it.
  m_wndMessages.Append((strText + "\n").c_str());
  CfMessageBox(strText.c_str(), MB_OK | MB_ICONSTOP);
}

void CMainFrame::RecalcLayout() {
  // The frame's own layout would give the whole client area to the MDI client.
  if (m_hWnd == nullptr || m_wndStatusBar.m_hWnd == nullptr) return;
  RECT rc;
  GetClientRect(&rc);
  const int nWidth = rc.right;
  const int nStatus = m_wndStatusBar.CalcHeight(nWidth);
  ::MoveWindow(m_wndStatusBar.m_hWnd, 0, rc.bottom - nStatus, nWidth, nStatus, TRUE);
  // A window lower than its status bar leaves a height of 0, not a negative one.
  const int nHeight = rc.bottom > nStatus ? rc.bottom - nStatus : 0;
  // With a client area of 900 by 600 and a status bar of 20, nHeight is 580: the messages get 140,
  // the tree 240 by 440 and the MDI client 660 by 440. At 300 by 200 the thirds are smaller: 60
  // for the messages, 100 for the tree.
  const int nMessages = nHeight / 3 < kMessagesHeight ? nHeight / 3 : kMessagesHeight;
  const int nTree = nWidth / 3 < kTreeWidth ? nWidth / 3 : kTreeWidth;
  const int nTop = nHeight - nMessages;
  ::MoveWindow(m_wndTree.m_hWnd, 0, 0, nTree, nTop, TRUE);
  ::MoveWindow(m_hWndMDIClient, nTree, 0, nWidth - nTree, nTop, TRUE);
  ::MoveWindow(m_wndMessages.m_hWnd, 0, nTop, nWidth, nMessages, TRUE);
}

LRESULT CMainFrame::OnClose(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (m_host.IsCompiling() != 0) {
    // The compile ends first; the window stays until it has.
    RequestCompileStop();
    return 0;
  }
  // Both must agree. A Cancel about the project leaves the editors unasked, and either refusal
  // keeps the window.
  if (SaveIfWanted() && CloseEditors()) DestroyWindow();
  return 0;
}

void CMainFrame::OnDestroy() {
  // WM_DESTROY reaches the frame before its children are destroyed, so the editors can still close
  // with their windows in place. The timer needs no KillTimer, as it ends with its view's window.
  m_editors.Close();
  m_hWndTimer = nullptr;
  m_host.Attach(nullptr, nullptr);
  CfMDIFrameWnd::OnDestroy();
  // Opt-in, so that a frame destroyed outside a run's message loop leaves no WM_QUIT behind for
  // the next loop on the thread.
  if (m_bQuitWhenDestroyed) PostQuitMessage(0);
}

// The order of the checks matters: Stop Compile first, as the compile check after it would swallow
// it, then the host's own commands, then the base class. TRUE ends the routing even when nothing
// was carried out. pExtra is a CfCmdUI only when nCode is kCfUpdateCommandUI.
BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // A command with pExtra set is a question (is there a handler?), asked while a menu is
  // brought up to date before it drops down: it is answered, never carried out.
  const bool bCarryOut = nCode == kCfCommand && pExtra == nullptr;
  // While a compile runs, the compile waits for its compiler inside a command: only Stop
  // Compile and what changes neither the project nor a document may run meanwhile.
  if (nID == ID_LUMBRA_STOP_COMPILE) {
    if (nCode == kCfUpdateCommandUI) {
      static_cast<CfCmdUI*>(pExtra)->Enable(m_host.IsCompiling() != 0);
    } else if (bCarryOut && m_host.IsCompiling() != 0) {
      RequestCompileStop();
    }
    return TRUE;
  }
  // A second Compile sent during a compile ends here with TRUE, so compiles do not nest and the
  // objects being compiled are not removed.
  if (m_host.IsCompiling() != 0 && nID != kCfIdWindowCascade && nID != kCfIdWindowTileHorz &&
      nID != kCfIdWindowArrange && (nCode == kCfCommand || nCode == kCfUpdateCommandUI)) {
    if (nCode == kCfUpdateCommandUI) static_cast<CfCmdUI*>(pExtra)->Enable(FALSE);
    return TRUE;
  }
  // The editors' menus name the host's Exit and Open by the library's IDs: they are the
  // host's, not the active editor frame's (whose Exit would close only itself).
  if ((nID == kCfIdAppExit || nID == kCfIdFileOpen) && nCode == kCfCommand) {
    if (bCarryOut && nID == kCfIdAppExit) OnExit();
    if (bCarryOut && nID == kCfIdFileOpen) OnOpen();
    return TRUE;
  }
  const size_t nTypes = m_document.Loader().Plugins().size();
  // The range ends with the plug-ins loaded: with 3 of them, FIRST + 2 adds a group of type 2,
  // while FIRST + 3 goes on to the base class.
  if (nID >= ID_LUMBRA_ADD_GROUP_FIRST && nID < ID_LUMBRA_ADD_GROUP_FIRST + nTypes) {
    if (nCode == kCfUpdateCommandUI) {
      static_cast<CfCmdUI*>(pExtra)->Enable(m_document.Root() != nullptr);
    } else if (bCarryOut) {
      AddGroupOfType(nID - ID_LUMBRA_ADD_GROUP_FIRST);
    }
    return TRUE;
  }
  return CfMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // While a tree item's name is edited, the keys are the edit's.
  if (m_wndTree.m_hWnd != nullptr && TreeView_GetEditControl(m_wndTree.m_hWnd) != nullptr) {
    return FALSE;
  }
  // Key messages are addressed to the window with the focus, so this comparison is the test for
  // it. The tree's table is tried first, which keeps Del and Enter from meaning something else
  // there.
  if (pMsg->hwnd == m_wndTree.m_hWnd && m_hAccelTree != nullptr &&
      TranslateAcceleratorA(m_hWnd, m_hAccelTree, pMsg)) {
    return TRUE;
  }
  return CfMDIFrameWnd::PreTranslateMessage(pMsg);
}

// TRUE means handled, with the answer for the control in pResult. Without a selected object the
// status text becomes empty; an object that is neither file nor group shows just its name.
BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader->idFrom != IDC_LUMBRA_TREE) return CfMDIFrameWnd::OnNotify(wParam, lParam, pResult);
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
    // The result of 1 set after this keeps the tree from also expanding or collapsing the item.
    OpenFromTree(m_wndTree.GetSelectedObject());
    *pResult = 1;
    return TRUE;
  }
  if (pHeader->code == TVN_ENDLABELEDITA) {
    // A null pszText means the edit was cancelled. Otherwise EndRename decides: on FALSE the tree
    // puts the old label back. The item's lParam carries the object it stands for.
    const TVITEMA& item = reinterpret_cast<const NMTVDISPINFOA*>(lParam)->item;
    *pResult = item.pszText == nullptr
                   ? FALSE
                   : EndRename(reinterpret_cast<CDOb*>(item.lParam), item.pszText);
    return TRUE;
  }
  return FALSE;
}

void CMainFrame::OnSave() {
  std::string strMessage;
  if (m_document.Root() == nullptr) return;
  // On failure the caption is not touched, so its "*" stays.
  if (!m_document.Save(&strMessage)) {
    Report(strMessage);
    return;
  }
  UpdateCaption();
}

// Sent as WM_CLOSE to share OnClose's compile check and questions with the close button. The
// window may be gone when this returns.
void CMainFrame::OnExit() { SendMessage(WM_CLOSE); }

void CMainFrame::OnAbout() {
  CfMessageBox("Lumbra, the host of the resource toolchain's plug-ins.",
               MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::OnProperties() {
  CDOb* pObject = m_wndTree.GetSelectedObject();
  if (pObject == nullptr) {
    CfMessageBox("Select an object of the project tree first.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  pObject->EditProperties();
  // Needed after Cancel and OK alike, since the sheet's result is not looked at; the document
  // tells whether it is modified.
  UpdateCaption();
}

void CMainFrame::OnOpenSelected() { OpenFromTree(m_wndTree.GetSelectedObject()); }

void CMainFrame::OnCompile() { CompileProject(false); }

void CMainFrame::OnUpdateCompile(CfCmdUI* pCmdUI) { pCmdUI->Enable(m_document.Root() != nullptr); }

void CMainFrame::OnRebuildAll() { CompileProject(true); }

void CMainFrame::CompileProject(bool bRebuild) {
  // Checked apart from the greyed menu items, so that a command that comes without the menu gets
  // an answer too.
  if (m_document.Root() == nullptr) {
    CfMessageBox("Open a project first.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Returns when the compile has ended. Until then the root must stay alive, which the compile
  // checks in OnCmdMsg and OnClose see to.
  CProjectCompiler(m_host).Compile(m_document.Root(), bRebuild);
}
