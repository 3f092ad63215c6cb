// CfWnd: a window of the library. An object is attached to one window handle; the library's
// window procedure sends every message of that window to the object's WindowProc, which
// routes it through the message map (commands and control notifications of WM_COMMAND
// through OnCommand and OnCmdMsg) and hands what no entry takes to the window's default
// procedure. A window is attached by creating it (CreateEx), by subclassing an existing one
// (SubclassWindow, SubclassDlgItem), or by the library's dialogs and property pages.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_geometry.h"
#include "platform/afx/cf_string.h"

class CfDataExchange;
class CfFrameWnd;

class CF_API CfWnd : public CfCmdTarget {
  CF_DECLARE_CREATABLE(CfWnd)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CfWnd();
  // A window this object created is destroyed; a subclassed one is given back its procedure.
  ~CfWnd() override;
  CfWnd(const CfWnd&) = delete;
  CfWnd& operator=(const CfWnd&) = delete;

  // The object attached to hWnd; nullptr when there is none.
  static CfWnd* FromHandle(HWND hWnd);
  // The window's handle; nullptr while the object has no window.
  HWND GetSafeHwnd() const;
  // The text of any window; "" for nullptr.
  static CfString TextOfWindow(HWND hWnd);
  // The window that owns a modal dialog of pParentWnd: pParentWnd's top-level window; with
  // none, the active window of this thread, else the application's main window; nullptr
  // when there is neither.
  static HWND GetOwnerWindow(CfWnd* pParentWnd);

  // Creates a window of the library's own window class (lpszClassName nullptr) or of a
  // registered class, attached to this object from its first message on (from creation on,
  // for a class of another procedure it is subclassed). nID is the child-window ID, or the
  // menu of a top-level window; lpParam reaches WM_CREATE as lpCreateParams. PreCreateWindow
  // may change the creation's fields first. Returns TRUE; FALSE when this object already has
  // a window, PreCreateWindow refused, or the system refused to create it.
  BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName,
                DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                UINT_PTR nID, LPVOID lpParam = nullptr);
  // Called by CreateEx before the window is made, with what it will be made of. Returns TRUE
  // to go on (the base changes nothing), FALSE to refuse the window.
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
  // Destroys the window. Returns what the system's DestroyWindow returns.
  virtual BOOL DestroyWindow();
  // The nearest frame window (CfFrameWnd) among the window's parents; nullptr when none.
  CfFrameWnd* GetParentFrame() const;
  // Offered each message of the application's message loop (CfApp::Run) before it is
  // dispatched, by its window and that window's parents. Returns TRUE when the message was
  // taken (it is then not dispatched); the base takes none.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // Routes the messages of hWnd to this object, in front of the window's own procedure.
  // Returns TRUE; FALSE when this object already has a window or hWnd already has an
  // object.
  BOOL SubclassWindow(HWND hWnd);
  // SubclassWindow for the control nID of pParent's window.
  BOOL SubclassDlgItem(UINT nID, CfWnd* pParent);
  // Gives the window its own procedure back and detaches it. Returns the window's handle.
  HWND UnsubclassWindow();

  // Exchanges the data of the window's controls with the object's fields (DoDataExchange):
  // bSaveAndValidate TRUE reads and checks the controls, FALSE fills them. Returns TRUE; FALSE
  // when a control's text was refused (the user was told, the control has the focus).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  // The exchange of the fields with the controls, call after call; the base does nothing.
  virtual void DoDataExchange(CfDataExchange* pDX);

  // Thin wrappers over the system's calls of the same name, for this window.
  void SetWindowText(const char* lpszText);
  CfString GetWindowText() const;
  HWND GetDlgItem(int nID) const;
  void SetDlgItemText(int nID, const char* lpszText);
  CfString GetDlgItemText(int nID) const;
  int GetDlgCtrlID() const;
  HWND GetParent() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL ShowWindow(int nCmdShow);
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  HWND SetFocus();
  void GetClientRect(RECT* pRect) const;
  void GetWindowRect(RECT* pRect) const;
  void ClientToScreen(POINT* pPoint) const;
  void ScreenToClient(POINT* pPoint) const;
  BOOL MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  BOOL IsWindowVisible() const;
  DWORD GetStyle() const;
  // Marks the whole client area (or pRect of it) to be painted, erased first when bErase.
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(const RECT* pRect, BOOL bErase = TRUE);
  // Paints what is marked now (WM_PAINT sent, not posted).
  void UpdateWindow();

  // Timer nIDEvent of this window, every nElapse milliseconds, each time a WM_TIMER to the
  // message map (CF_ON_WM_TIMER). Returns nIDEvent; 0 when the system refused.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
  // Stops the timer. Returns FALSE when the window has no such timer.
  BOOL KillTimer(UINT_PTR nIDEvent);
  // Sends every mouse message of this thread to this window until released. Returns the
  // window that had the capture before, or nullptr.
  HWND SetCapture();
  // The window of this thread that has the mouse capture, or nullptr.
  static HWND GetCapture();
  // Ends the capture of this thread's window. Returns FALSE when the system refused.
  static BOOL ReleaseCapture();

  HWND m_hWnd;

 protected:
  // Every message of the window: the message map first (OnWndMsg), then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message map's handling of one message. Returns TRUE with *pResult set when an entry
  // (or OnCommand, OnNotify) handled it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: the command or notification through OnCmdMsg. Returns TRUE when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY: the map's entry of the notification's code and control ID (CF_ON_NOTIFY).
  // Returns TRUE with *pResult set when handled.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // What the window does by itself: its own procedure for a subclassed window, else the
  // system's default.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Called after the window's last message (WM_NCDESTROY), when the object is detached.
  virtual void PostNcDestroy();
  // The window's own handling of the message being handled now (DefWindowProc of it).
  LRESULT Default();

  // What the window does with these messages by itself (Default); a derived class's
  // handlers of the same name (entries CF_ON_WM_...) call them to keep that.
  int OnCreate(CREATESTRUCTA* pCreate);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(HDC hDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnTimer(UINT_PTR nIDEvent);
  void OnContextMenu(HWND hWnd, CfPoint point);
  void OnMouseMove(UINT nFlags, CfPoint point);
  void OnLButtonDown(UINT nFlags, CfPoint point);
  void OnLButtonUp(UINT nFlags, CfPoint point);
  void OnLButtonDblClk(UINT nFlags, CfPoint point);
  void OnRButtonDown(UINT nFlags, CfPoint point);
  void OnRButtonUp(UINT nFlags, CfPoint point);

  // Attaches hWnd to this object without touching its procedure.
  void Attach(HWND hWnd);
  // Detaches the window from the object. Returns its handle.
  HWND Detach();

  WNDPROC m_pfnSuper;  // the window's own procedure, when it is subclassed
  BOOL m_bCreated;     // this object created the window
  // When set, the destructor sets *m_pbDeleted: a creation can tell whether the object of a
  // window that deletes itself is gone.
  bool* m_pbDeleted;

  // Runs create (a CreateEx of this object). When it fails and bAutoDelete is set, the object
  // is deleted: by its window's destruction, or here when no window was made. Returns what
  // create returned; after FALSE an auto-deleting object is gone.
  template <typename Create>
  BOOL CreateOrDelete(BOOL bAutoDelete, Create create) {
    bool bDeleted = false;
    m_pbDeleted = &bDeleted;
    BOOL bCreated = create();
    if (bDeleted) return FALSE;
    m_pbDeleted = nullptr;
    if (!bCreated && bAutoDelete) delete this;
    return bCreated;
  }

 private:
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  CurrentMessage m_current;  // the message being handled, for Default


 public:
  // The library's window procedure: every message of an attached window to its object's
  // WindowProc; messages of a window without an object to the system's default.
  static LRESULT CALLBACK LibraryWndProc(HWND hWnd, UINT message, WPARAM wParam,
                                         LPARAM lParam);
};
