/*
 * Implements the small editor that the tests drive: its document, view, frames and application log
 * what happens to them in one list shared by the whole process. Each command is logged by the
 * object whose message map took it, so the log shows the route a command went. ProbeEditor puts
 * the parts together: it joins the test module, loads the main frame, then registers the template
 * through which Open makes a document with its frame and view. TempFolder gives a test a scratch
 * directory for its files.
 */
#include "platform/afx/test_editor/probe_editor.h"

#include <cstdio>

#include "platform/afx/cf_archive.h"
#include "platform/afx/cf_archive_exception.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_dc.h"
#include "platform/afx/cf_gdi_object.h"
#include "platform/afx/cf_menu.h"
#include "platform/afx/cf_resource_switch.h"
#include "platform/afx/test_module/module_exports.h"

// The list is built at the first call, so it can be used whatever the order in which other statics
// are initialized.
std::vector<std::string>& ProbeCalls() {
  static std::vector<std::string> calls;
  return calls;
}

std::vector<std::string> TakeProbeCalls() {
  std::vector<std::string> calls;
  // Swapping with an empty vector hands over the entries and clears the log in one step.
  calls.swap(ProbeCalls());
  return calls;
}

namespace {

void Note(const std::string& call) { ProbeCalls().push_back(call); }

}  // namespace

CF_IMPLEMENT_CREATABLE(CProbeDoc, CfDocument)

CF_BEGIN_MESSAGE_MAP(CProbeDoc, CfDocument)
CF_ON_COMMAND(ID_PROBE_INSERT, OnInsert)
CF_ON_UPDATE_COMMAND_UI(ID_PROBE_INSERT, OnUpdateInsert)
CF_END_MESSAGE_MAP()

void CProbeDoc::Serialize(CfArchive& ar) {
  CfDocument::Serialize(ar);
  if (ar.IsStoring()) {
    UINT nLength = static_cast<UINT>(m_data.size());
    ar.Write(&nLength, sizeof(nLength));
    // The full length is already written here, so the archive promises more than it gets. With
    // "new" and a value of 2 it holds the length 3 and "ne" when the exception leaves. The value
    // must not exceed the size of m_data, from which the bytes are taken.
    if (m_nFailWhileStoring >= 0) {
      ar.Write(m_data.data(), static_cast<UINT>(m_nFailWhileStoring));
      CfThrowArchiveException(CfArchiveException::badIndex);
    }
    ar.Write(m_data.data(), nLength);
  } else {
    UINT nLength = 0;
    ar.Read(&nLength, sizeof(nLength));
    // The length comes from the file, so it is checked before memory is taken for it; 1000 itself
    // is still accepted.
    if (nLength > 1000) CfThrowArchiveException(CfArchiveException::badIndex);
    // The string gets its full size first, because Read writes straight into its buffer.
    m_data.assign(nLength, '\0');
    if (nLength > 0) ar.Read(&m_data[0], nLength);
  }
}

BOOL CProbeDoc::OnNewDocument() {
  if (!CfDocument::OnNewDocument()) return FALSE;
  // Set after the base has succeeded, so a new document can be told from one read from a file.
  m_data = "new";
  return TRUE;
}

void CProbeDoc::OnInsert() { Note("doc inserts"); }

void CProbeDoc::OnUpdateInsert(CfCmdUI* pCmdUI) { pCmdUI->Enable(m_bInsertEnabled); }

CF_IMPLEMENT_CREATABLE(CProbeView, CfView)

CF_BEGIN_MESSAGE_MAP(CProbeView, CfView)
CF_ON_COMMAND(ID_PROBE_INTERPOLATE, OnInterpolate)
CF_ON_COMMAND(ID_PROBE_EDIT, OnEdit)
CF_ON_UPDATE_COMMAND_UI(ID_PROBE_INTERPOLATE, OnUpdateSelection)
CF_ON_UPDATE_COMMAND_UI(ID_PROBE_EDIT, OnUpdateSelection)
CF_ON_WM_RBUTTONDOWN()
CF_END_MESSAGE_MAP()

void CProbeView::OnDraw(CfDC* pDC) {
  ++m_nPaints;
  CfRect client;
  GetClientRect(&client);
  // The background covers the whole client area, so it has to be painted before the square.
  pDC->FillSolidRect(&client, kProbeBackground);
  pDC->FillSolidRect(&kProbeSquareRect, kProbeSquare);
}

// Registering needs the view's window, which does not exist yet in the constructor. A failure is
// only noted, and the view goes on without drops. The base comes last, so whatever it sets off is
// logged after "view initial update".
void CProbeView::OnInitialUpdate() {
  Note("view initial update");
  if (!m_dropTarget.Register(this)) Note("no drop target");
  CfView::OnInitialUpdate();
}

namespace {

CLIPFORMAT ProbeColorFormat() {
  // Windows gives the same number for the same name to every program in the session, so repeated
  // calls agree with each other and with the drag source.
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(kProbeColorFormat));
}

std::string At(CfPoint point) {
  return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

}  // namespace

// The effect depends on the offered format alone, not on the keys or the position.
DWORD CProbeView::OnDragOver(CfOleDataObject* pDataObject, DWORD /*dwKeyState*/, CfPoint point) {
  Note("drag over " + At(point));
  return pDataObject->IsDataAvailable(ProbeColorFormat()) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void CProbeView::OnDragLeave() { Note("drag leave"); }

BOOL CProbeView::OnDrop(CfOleDataObject* pDataObject, DWORD dropEffect, CfPoint point) {
  // The block belongs to this method from here on and is freed below, once its bytes are copied.
  HGLOBAL hData = pDataObject->GetGlobalData(ProbeColorFormat());
  if (hData == nullptr) return FALSE;
  const char* pBytes = static_cast<const char*>(GlobalLock(hData));
  // Copied by size, so zero bytes are kept. GlobalSize is the size of the block, which may be
  // larger than what was asked for.
  m_dropped.assign(pBytes, GlobalSize(hData));
  GlobalUnlock(hData);
  GlobalFree(hData);
  Note("drop " + std::to_string(m_dropped.size()) + " bytes at " + At(point) +
       (dropEffect == DROPEFFECT_COPY ? " to copy" : " to do something else"));
  return TRUE;
}

void CProbeView::OnUpdate(CfView* pSender, LPARAM lHint, CfObject* pHint) {
  Note(pSender != nullptr ? "view update from a view" : "view update");
  CfView::OnUpdate(pSender, lHint, pHint);
}

void CProbeView::OnActivateView(BOOL bActivate, CfView* pActivateView, CfView* pDeactiveView) {
  Note(bActivate ? "view activated" : "view deactivated");
  CfView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CProbeView::OnInterpolate() { Note("view interpolates"); }

void CProbeView::OnEdit() { Note("view edits"); }

// Both selection commands share this handler, so m_bSelection enables or disables them together.
void CProbeView::OnUpdateSelection(CfCmdUI* pCmdUI) { pCmdUI->Enable(m_bSelection); }

void CProbeView::OnRButtonDown(UINT nFlags, CfPoint point) {
  CfView::OnRButtonDown(nFlags, point);
  // Changes point in place: the base needs client coordinates and so is called before, while the
  // popup menu is placed in screen coordinates.
  ClientToScreen(&point);
  CfMenu menu;
  if (!menu.LoadMenu(IDR_PROBE_CONTEXT)) return;
  CfMenu::TrackPopup(menu.GetSubMenu(0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
  // Destroys the submenu that was shown as well, as it is part of the loaded menu.
  menu.DestroyMenu();
}

CF_IMPLEMENT_CREATABLE(CProbeFrame, CfMDIChildWnd)

CF_BEGIN_MESSAGE_MAP(CProbeFrame, CfMDIChildWnd)
CF_ON_COMMAND(ID_PROBE_COMPILE, OnCompile)
CF_END_MESSAGE_MAP()

BOOL CProbeFrame::s_bFailToolBar = FALSE;

BOOL CProbeFrame::OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext) {
  // The commands belong to different objects: compile to this frame, launch to the main frame,
  // interpolate to the view and insert to the document. The count given to SetButtons must match
  // these eight entries, separators included.
  static const UINT kButtons[] = {
      57603,           kCfIdSeparator, ID_PROBE_COMPILE,     kCfIdSeparator,
      ID_PROBE_LAUNCH, kCfIdSeparator, ID_PROBE_INTERPOLATE, ID_PROBE_INSERT};
  CfMDIChildWnd::OnCreateClient(pCreate, pContext);
  // Must come before LoadBitmap, because the toolbar's bitmap is in the test module.
  CfResourceSwitch toModule(GetModuleHandleA(TEST_MODULE_FILE));
  // Stops at the first step that fails. With s_bFailToolBar set, the bitmap's ID is one too high,
  // so LoadBitmap fails and the method returns FALSE.
  if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | kCfBarTop, kCfIdToolBar) ||
      !m_wndToolBar.LoadBitmap(s_bFailToolBar ? IDB_PROBE_TOOLS + 1 : IDB_PROBE_TOOLS) ||
      !m_wndToolBar.SetButtons(kButtons, 8)) {
    return FALSE;
  }
  m_wndToolBar.EnableDocking(kCfBarAlignAny);
  EnableDocking(kCfBarAlignAny);
  DockControlBar(&m_wndToolBar);
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | kCfBarToolTips | kCfBarFlyBy);
  return TRUE;
}

void CProbeFrame::OnCompile() { Note("child frame compiles"); }

CF_IMPLEMENT_CREATABLE(CMainProbeFrame, CfMDIFrameWnd)

CF_BEGIN_MESSAGE_MAP(CMainProbeFrame, CfMDIFrameWnd)
CF_ON_COMMAND(ID_PROBE_LAUNCH, OnLaunch)
CF_END_MESSAGE_MAP()

BOOL CMainProbeFrame::OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext) {
  // The status bar is made only when the base has succeeded.
  return CfMDIFrameWnd::OnCreateClient(pCreate, pContext) && m_wndStatusBar.Create(this);
}

void CMainProbeFrame::OnLaunch() { Note("main frame launches"); }

CF_BEGIN_MESSAGE_MAP(CProbeApp, RecordingApp)
CF_ON_COMMAND(kCfIdHelpIndex, OnHelpIndex)
CF_END_MESSAGE_MAP()

void CProbeApp::OnHelpIndex() { Note("app shows help"); }

ProbeEditor::ProbeEditor() : m_pMainFrame(new CMainProbeFrame), m_pTemplate(nullptr) {
  // Drops what an earlier test left in the shared log.
  TakeProbeCalls();
  // Joined before LoadFrame, which needs the module's menu and strings.
  m_module.Join();
  if (!m_pMainFrame->LoadFrame(IDR_PROBE, WS_OVERLAPPEDWINDOW)) {
    // m_pTemplate stays null as well, so Open returns nullptr and the destructor has no frame to
    // destroy.
    m_pMainFrame = nullptr;
    return;
  }
  m_pMainFrame->MoveWindow(0, 0, 640, 480);
  m_app.m_pMainWnd = m_pMainFrame;
  m_pMainFrame->ShowWindow(SW_SHOW);
  m_pMainFrame->UpdateWindow();
  m_pTemplate = new CfMultiDocTemplate(IDR_PROBE, CF_CLASS(CProbeDoc), CF_CLASS(CProbeFrame),
                                       CF_CLASS(CProbeView));
  m_app.AddDocTemplate(m_pTemplate);
}

// Documents are closed while the main frame that holds their windows still exists. The members go
// after this body in reverse order of declaration, so m_module unloads the module last, after the
// application is gone.
ProbeEditor::~ProbeEditor() {
  m_app.CloseAllDocuments();
  if (m_pMainFrame != nullptr) m_pMainFrame->DestroyWindow();
  // The flag is static and would otherwise make the next test's toolbar fail too.
  CProbeFrame::s_bFailToolBar = FALSE;
}

CProbeDoc* ProbeEditor::Open(const char* lpszPathName) {
  CfDocument* pDoc = m_pTemplate != nullptr ? m_pTemplate->OpenDocumentFile(lpszPathName) : nullptr;
  return static_cast<CProbeDoc*>(pDoc);
}

CProbeView* ProbeEditor::View(CfDocument* pDoc) {
  return pDoc != nullptr ? static_cast<CProbeView*>(pDoc->GetView(0)) : nullptr;
}

CProbeFrame* ProbeEditor::Frame(CfDocument* pDoc) {
  CProbeView* pView = View(pDoc);
  return pView != nullptr ? static_cast<CProbeFrame*>(pView->GetParentFrame()) : nullptr;
}

TempFolder::TempFolder() {
  char szBase[MAX_PATH] = "";
  GetTempPathA(MAX_PATH, szBase);
  // CreateDirectoryA fails for a name that exists, so the loop moves on to the next number: a
  // second folder in the same process ends in "-1". The process ID keeps test programs that run at
  // once apart.
  for (int n = 0;; ++n) {
    m_path = std::string(szBase) + "zorframe-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(n);
    if (CreateDirectoryA(m_path.c_str(), nullptr)) return;
  }
}

TempFolder::~TempFolder() {
  // RemoveDirectoryA takes only an empty folder, so the files go first. Names() has closed its
  // search by then, which would otherwise keep the folder in use.
  for (const std::string& name : Names()) DeleteFileA(File(name.c_str()).c_str());
  RemoveDirectoryA(m_path.c_str());
}

std::string TempFolder::File(const char* lpszName) const { return m_path + "\\" + lpszName; }

std::string TempFolder::Read(const std::string& path) {
  // Binary mode, so line ends and zero bytes come back as they are in the file.
  FILE* pFile = std::fopen(path.c_str(), "rb");
  if (pFile == nullptr) return "(missing)";
  std::string bytes;
  char buffer[4096];
  size_t nRead;
  while ((nRead = std::fread(buffer, 1, sizeof(buffer), pFile)) > 0) bytes.append(buffer, nRead);
  std::fclose(pFile);
  return bytes;
}

void TempFolder::Write(const std::string& path, const std::string& bytes) {
  FILE* pFile = std::fopen(path.c_str(), "wb");
  if (pFile == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), pFile);
  std::fclose(pFile);
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE hFind = FindFirstFileA((m_path + "\\*").c_str(), &found);
  if (hFind == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already delivered the first entry, so the loop tests for more at its end.
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(hFind, &found));
  FindClose(hFind);
  return names;
}
