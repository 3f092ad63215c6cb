/*
 * Ties a CfWnd object to a window handle and turns the window's messages into calls on the object.
 * The tie is m_hWnd on one side and a window property holding the object's pointer on the other;
 * Attach and Detach change both together. LibraryWndProc looks the object up for each message and
 * calls WindowProc, which tries OnWndMsg first and DefWindowProc after it. CreateEx and
 * SubclassWindow set up the tie, and WM_NCDESTROY ends it.
 */
#include "platform/afx/cf_wnd.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_data_exchange.h"
#include "platform/afx/cf_module_chain.h"

CF_IMPLEMENT_CREATABLE(CfWnd, CfCmdTarget)

CF_BEGIN_MESSAGE_MAP(CfWnd, CfCmdTarget)
CF_END_MESSAGE_MAP()

namespace {

const char kObjectProperty[] = "ZorFrame.Object";
const char kWindowClass[] = "ZorFrameWindow";

// The object whose CreateEx runs: it takes the first message of the new window.
thread_local CfWnd* t_pCreating = nullptr;

// Registers the class on first use. A failed registration leaves atom at 0, so the next call tries
// again; the name is returned either way.
const char* LibraryWindowClass() {
  static ATOM atom = 0;
  if (atom == 0) {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CfWnd::LibraryWndProc;
    wc.hInstance = CfGetLibraryModule();
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kWindowClass;
    atom = RegisterClassA(&wc);
  }
  return kWindowClass;
}

}  // namespace

CfWnd::CfWnd()
    : m_hWnd(nullptr),
      m_pfnSuper(nullptr),
      m_bCreated(FALSE),
      m_pbDeleted(nullptr),
      m_current{0, 0, 0} {}

CfWnd::~CfWnd() {
  // Tells a CreateOrDelete still on the stack that the object is gone, so that it touches no
  // member afterwards.
  if (m_pbDeleted != nullptr) *m_pbDeleted = true;
  if (m_hWnd == nullptr) return;
  // The derived part is already destroyed here, so messages sent by DestroyWindow reach CfWnd's
  // own virtuals; its empty PostNcDestroy cannot delete the object a second time.
  if (m_bCreated) {
    ::DestroyWindow(m_hWnd);
  } else {
    UnsubclassWindow();
  }
}

CfWnd* CfWnd::FromHandle(HWND hWnd) {
  return hWnd != nullptr ? static_cast<CfWnd*>(GetPropA(hWnd, kObjectProperty)) : nullptr;
}

HWND CfWnd::GetSafeHwnd() const { return m_hWnd; }

HWND CfWnd::GetOwnerWindow(CfWnd* pParentWnd) {
  if (pParentWnd != nullptr && pParentWnd->m_hWnd != nullptr) {
    return GetAncestor(pParentWnd->m_hWnd, GA_ROOT);
  }
  if (HWND hActive = GetActiveWindow()) return hActive;
  CfApp* pApp = CfGetApp();
  return pApp != nullptr && pApp->m_pMainWnd != nullptr ? pApp->m_pMainWnd->m_hWnd : nullptr;
}

BOOL CfWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName,
                     DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                     UINT_PTR nID, LPVOID lpParam) {
  if (m_hWnd != nullptr) return FALSE;
  CREATESTRUCTA cs = {};
  cs.lpCreateParams = lpParam;
  cs.hMenu = reinterpret_cast<HMENU>(nID);
  cs.hwndParent = hWndParent;
  cs.cy = nHeight;
  cs.cx = nWidth;
  cs.y = y;
  cs.x = x;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName;
  cs.dwExStyle = dwExStyle;
  if (!PreCreateWindow(cs)) return FALSE;
  bool bLibraryClass = cs.lpszClass == nullptr;
  // The window's first messages arrive before CreateWindowExA returns, when no property leads to
  // the object yet; LibraryWndProc picks it up from here.
  t_pCreating = this;
  HWND hWnd = CreateWindowExA(
      cs.dwExStyle, bLibraryClass ? LibraryWindowClass() : cs.lpszClass, cs.lpszName,
      static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu,
      bLibraryClass ? CfGetLibraryModule() : GetModuleHandleA(nullptr), cs.lpCreateParams);
  // A window class with another procedure never takes the pointer. Left set, it would bind this
  // object to the next unattached window whose messages reach LibraryWndProc on this thread.
  t_pCreating = nullptr;
  if (hWnd == nullptr) return FALSE;
  if (m_hWnd == nullptr && !SubclassWindow(hWnd)) {
    ::DestroyWindow(hWnd);
    return FALSE;
  }
  m_bCreated = TRUE;
  return TRUE;
}

BOOL CfWnd::PreCreateWindow(CREATESTRUCTA& /*cs*/) { return TRUE; }

BOOL CfWnd::PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }

BOOL CfWnd::DestroyWindow() { return m_hWnd != nullptr && ::DestroyWindow(m_hWnd); }

BOOL CfWnd::SubclassWindow(HWND hWnd) {
  // One object has at most one window and one window at most one object, since the property holds
  // a single pointer.
  if (m_hWnd != nullptr || hWnd == nullptr || FromHandle(hWnd) != nullptr) return FALSE;
  // The property comes first, so that any message arriving through the new procedure already finds
  // its object.
  Attach(hWnd);
  WNDPROC pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CfWnd::LibraryWndProc)));
  // A window that already runs LibraryWndProc gets no m_pfnSuper: DefWindowProc would call back
  // into LibraryWndProc without end.
  m_pfnSuper = pfnOld != &CfWnd::LibraryWndProc ? pfnOld : nullptr;
  return TRUE;
}

BOOL CfWnd::SubclassDlgItem(UINT nID, CfWnd* pParent) {
  return pParent != nullptr && SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CfWnd::UnsubclassWindow() {
  if (m_pfnSuper != nullptr && m_hWnd != nullptr) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  m_pfnSuper = nullptr;
  return Detach();
}

void CfWnd::Attach(HWND hWnd) {
  m_hWnd = hWnd;
  SetPropA(hWnd, kObjectProperty, this);
}

HWND CfWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd != nullptr) RemovePropA(hWnd, kObjectProperty);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CfWnd::UpdateData(BOOL bSaveAndValidate) {
  CfDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}

void CfWnd::DoDataExchange(CfDataExchange* /*pDX*/) {}

LRESULT CfWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
  return DefWindowProc(message, wParam, lParam);
}

BOOL CfWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    *pResult = 0;
    return OnCommand(wParam, lParam);
  }
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, pResult);
  const CfMessageMapEntry* pEntry = FindMessageEntry(message, 0, 0);
  if (pEntry == nullptr) return FALSE;
  *pResult = pEntry->pfnCall(this, wParam, lParam);
  return TRUE;
}

// An accelerator for command 100 arrives as wParam 0x00010064 with lParam 0 and becomes code
// kCfCommand, ID 100. A control's wParam 0x03000064 with its handle in lParam gives code 0x0300,
// ID 100.
BOOL CfWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menus and accelerators (no control window) are commands alike.
  int nCode = lParam == 0 ? kCfCommand : HIWORD(wParam);
  return OnCmdMsg(LOWORD(wParam), nCode, nullptr);
}

BOOL CfWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pNotify = reinterpret_cast<const NMHDR*>(lParam);
  if (pNotify == nullptr) return FALSE;
  const CfMessageMapEntry* pEntry =
      FindMessageEntry(WM_NOTIFY, pNotify->code, static_cast<UINT>(pNotify->idFrom));
  if (pEntry == nullptr) return FALSE;
  *pResult = pEntry->pfnCall(this, 0, lParam);
  return TRUE;
}

LRESULT CfWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != nullptr) return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

void CfWnd::PostNcDestroy() {}

LRESULT CfWnd::Default() {
  return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CALLBACK CfWnd::LibraryWndProc(HWND hWnd, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
  CfWnd* pWnd = FromHandle(hWnd);
  // The first message claims the object being created. The pointer is cleared before the message
  // is handled, so windows made by its handlers do not claim the same object.
  if (pWnd == nullptr && t_pCreating != nullptr) {
    pWnd = t_pCreating;
    t_pCreating = nullptr;
    pWnd->Attach(hWnd);
  }
  if (pWnd == nullptr) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  // A handler may cause further messages to the same window. Saving and restoring m_current lets
  // Default still act on the outer message once the inner one returns.
  CurrentMessage previous = pWnd->m_current;
  pWnd->m_current = {message, wParam, lParam};
  LRESULT lResult = pWnd->WindowProc(message, wParam, lParam);
  if (message != WM_NCDESTROY) {
    pWnd->m_current = previous;
    return lResult;
  }

  // The window's last message: afterwards the object has no window.
  pWnd->UnsubclassWindow();
  // The object may be given another window later; were this still TRUE, the destructor would
  // destroy a subclassed window instead of releasing it.
  pWnd->m_bCreated = FALSE;
  pWnd->PostNcDestroy();  // may delete the object
  return lResult;
}
