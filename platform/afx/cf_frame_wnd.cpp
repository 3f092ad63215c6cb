#include "platform/afx/cf_frame_wnd.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_menu.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_view.h"

CF_IMPLEMENT_CREATABLE(CfFrameWnd, CfWnd)

CF_BEGIN_MESSAGE_MAP(CfFrameWnd, CfWnd)
CF_ON_WM_CREATE()
CF_ON_WM_DESTROY()
CF_ON_WM_SIZE()
CF_ON_MESSAGE(WM_CLOSE, OnClose)
CF_ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
CF_ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
CF_ON_COMMAND(kCfIdToolBar, OnViewToolBar)
CF_ON_COMMAND(kCfIdStatusBar, OnViewStatusBar)
CF_ON_UPDATE_COMMAND_UI(kCfIdToolBar, OnUpdateViewToolBar)
CF_ON_UPDATE_COMMAND_UI(kCfIdStatusBar, OnUpdateViewStatusBar)
CF_ON_COMMAND(kCfIdAppExit, OnAppExit)
CF_END_MESSAGE_MAP()

CfFrameWnd::CfFrameWnd()
    : m_nIDResource(0),
      m_bAutoMenuEnable(TRUE),
      m_bAutoDelete(TRUE),
      m_hAccelTable(nullptr),
      m_hMenuDefault(nullptr),
      m_pViewActive(nullptr),
      m_pCreatingContext(nullptr),
      m_dwDockStyle(0) {}

CfFrameWnd::~CfFrameWnd() {
  if (m_hMenuDefault != nullptr) DestroyMenu(m_hMenuDefault);
}

CfFrameWnd* CfWnd::GetParentFrame() const {
  for (HWND hWnd = m_hWnd; hWnd != nullptr && (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD);) {
    hWnd = ::GetParent(hWnd);
    CfWnd* pWnd = FromHandle(hWnd);
    if (pWnd != nullptr && pWnd->IsKindOf(CF_CLASS(CfFrameWnd))) {
      return static_cast<CfFrameWnd*>(pWnd);
    }
  }
  return nullptr;
}

BOOL CfFrameWnd::Create(const char* lpszTitle, DWORD dwStyle, const RECT& rect, CfWnd* pParentWnd,
                        HMENU hMenu, CfCreateContext* pContext) {
  return CreateFrame(0, lpszTitle, dwStyle, rect,
                     pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                     reinterpret_cast<UINT_PTR>(hMenu), pContext);
}

BOOL CfFrameWnd::CreateFrame(DWORD dwExStyle, const char* lpszTitle, DWORD dwStyle,
                             const RECT& rect, HWND hParent, UINT_PTR nMenuOrID,
                             CfCreateContext* pContext) {
  // CW_USEDEFAULT in left: the system places and sizes the window.
  bool bDefault = rect.left == CW_USEDEFAULT;
  int x = bDefault ? CW_USEDEFAULT : rect.left;
  int y = bDefault ? CW_USEDEFAULT : rect.top;
  int nWidth = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
  int nHeight = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
  return CreateOrDelete(m_bAutoDelete, [&] {
    m_pCreatingContext = pContext;
    BOOL bCreated =
        CreateEx(dwExStyle, nullptr, lpszTitle, dwStyle, x, y, nWidth, nHeight, hParent, nMenuOrID);
    m_pCreatingContext = nullptr;
    return bCreated;
  });
}

BOOL CfFrameWnd::LoadFrame(UINT nIDResource, DWORD dwStyle, CfWnd* pParentWnd,
                           CfCreateContext* pContext) {
  m_nIDResource = nIDResource;
  CfMenu menu;
  if (menu.LoadMenu(nIDResource)) m_hMenuDefault = menu.Detach();
  CfString title;
  CfLoadString(nIDResource, &title);
  int nEnd = title.Find('\n');
  if (nEnd >= 0) title = title.Left(nEnd);
  m_strTitle = title;
  CfRect rect(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);
  return Create(title, dwStyle, rect, pParentWnd, m_hMenuDefault, pContext);
}

int CfFrameWnd::OnCreate(CREATESTRUCTA* pCreate) {
  if (CfWnd::OnCreate(pCreate) == -1) return -1;
  if (!OnCreateClient(pCreate, m_pCreatingContext)) return -1;
  RecalcLayout();
  return 0;
}

void CfFrameWnd::OnDestroy() {
  // The menu shown now may be another's (an MDI child's shared menu): the window destroys
  // none of them; the frame its own in its destructor.
  if ((GetStyle() & WS_CHILD) == 0 && GetMenu(m_hWnd) != nullptr) SetMenu(m_hWnd, nullptr);
  CfWnd::OnDestroy();
}

BOOL CfFrameWnd::OnCreateClient(CREATESTRUCTA* /*pCreate*/, CfCreateContext* pContext) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return TRUE;
  return CreateView(pContext) != nullptr;
}

CfView* CfFrameWnd::CreateView(CfCreateContext* pContext, UINT nID) {
  const CfClassRecord* pClass = pContext != nullptr ? pContext->m_pNewViewClass : nullptr;
  if (pClass == nullptr || !pClass->IsDerivedFrom(CF_CLASS(CfView)) || !pClass->IsCreatable()) {
    return nullptr;
  }
  CfView* pView = static_cast<CfView*>(pClass->CreateObject());
  if (!pView->Create(WS_CHILD | WS_VISIBLE, CfRect(0, 0, 0, 0), this, nID, pContext)) {
    return nullptr;  // the view deleted itself
  }
  return pView;
}

void CfFrameWnd::InitialUpdateFrame(CfDocument* pDoc, BOOL bMakeVisible) {
  for (HWND hChild = GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
       hChild = GetWindow(hChild, GW_HWNDNEXT)) {
    CfWnd* pChild = FromHandle(hChild);
    if (pChild != nullptr && pChild->IsKindOf(CF_CLASS(CfView))) {
      static_cast<CfView*>(pChild)->OnInitialUpdate();
    }
  }
  CfWnd* pPane = FromHandle(GetDlgItem(kCfIdPaneFirst));
  if (pPane != nullptr && pPane->IsKindOf(CF_CLASS(CfView))) {
    CfView* pView = static_cast<CfView*>(pPane);
    SetActiveView(pView, FALSE);
    // A frame active already (an MDI child is activated as it is made) says so now; one
    // activated later says so then.
    if (IsFrameActive()) pView->OnActivateView(TRUE, pView, nullptr);
  }
  if (pDoc != nullptr) OnUpdateFrameTitle(pDoc);
  if (bMakeVisible) ActivateFrame();
}

void CfFrameWnd::OnUpdateFrameTitle(CfDocument* pDoc) {
  CfString title = pDoc->GetTitle();
  if (!m_strTitle.IsEmpty()) title += " - " + m_strTitle;
  SetWindowText(title);
}

void CfFrameWnd::ActivateFrame() {
  ShowWindow(SW_SHOW);
  BringWindowToTop(m_hWnd);
  UpdateWindow();
}

void CfFrameWnd::SetActiveView(CfView* pView, BOOL bNotify) {
  CfView* pOld = m_pViewActive;
  if (pView == pOld) return;
  m_pViewActive = pView;
  if (bNotify && pOld != nullptr) pOld->OnActivateView(FALSE, pView, pOld);
  if (bNotify && pView != nullptr) pView->OnActivateView(TRUE, pView, pOld);
}

CfDocument* CfFrameWnd::GetActiveDocument() const {
  return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

CfFrameWnd* CfFrameWnd::GetActiveFrame() { return this; }

BOOL CfFrameWnd::IsFrameActive() const { return m_hWnd != nullptr && GetActiveWindow() == m_hWnd; }

BOOL CfFrameWnd::OnCmdMsgInside(UINT nID, int nCode, void* pExtra) {
  if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  return CfWnd::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CfFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  if (OnCmdMsgInside(nID, nCode, pExtra)) return TRUE;
  CfFrameWnd* pOuter = GetParentFrame();
  if (pOuter != nullptr && pOuter->CfWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  CfApp* pApp = CfGetApp();
  return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra);
}

BOOL CfFrameWnd::PreTranslateMessage(MSG* pMsg) {
  return pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
         m_hAccelTable != nullptr && TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

LRESULT CfFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam) {
  if (!HIWORD(lParam)) {  // not the window menu
    CfMenu::UpdateItems(reinterpret_cast<HMENU>(wParam), this, m_bAutoMenuEnable);
  }
  return Default();
}

LRESULT CfFrameWnd::OnClose(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  CfDocument* pDoc = GetActiveDocument();
  if (pDoc != nullptr) {
    if (!pDoc->CanCloseFrame(this)) return 0;
    if (!pDoc->HasViewOutside(this)) {
      pDoc->OnCloseDocument();  // destroys this frame
      return 0;
    }
  }
  CfApp* pApp = CfGetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == this) {
    if (!pApp->SaveAllModified()) return 0;
    pApp->CloseAllDocuments();
  }
  DestroyWindow();
  return 0;
}

void CfFrameWnd::OnAppExit() { PostMessage(WM_CLOSE); }

void CfFrameWnd::PostNcDestroy() {
  CfApp* pApp = CfGetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
  if (m_bAutoDelete) delete this;
}
