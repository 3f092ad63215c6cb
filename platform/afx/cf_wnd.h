// CfWnd: a window of the library. An object is attached to one window handle; the library's
// window procedure sends every message of that window to the object's WindowProc, which
// routes it through the message map (commands and control notifications of WM_COMMAND
// through OnCommand and OnCmdMsg) and hands what no entry takes to the window's default
// procedure. A window is attached by creating it (CreateEx), by subclassing an existing one
// (SubclassWindow, SubclassDlgItem), or by the library's dialogs and property pages.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_string.h"

class CfDataExchange;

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
  // menu of a top-level window. Returns TRUE; FALSE when this object already has a window
  // or the system refused to create it.
  BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName,
                DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                UINT_PTR nID);
  // Destroys the window. Returns what the system's DestroyWindow returns.
  BOOL DestroyWindow();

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

  HWND m_hWnd;

 protected:
  // Every message of the window: the message map first (OnWndMsg), then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message map's handling of one message. Returns TRUE with *pResult set when an entry
  // (or OnCommand, OnNotify) handled it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: the command or notification through OnCmdMsg. Returns TRUE when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY. Returns TRUE with *pResult set when handled; the base handles nothing.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // What the window does by itself: its own procedure for a subclassed window, else the
  // system's default.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Called after the window's last message (WM_NCDESTROY), when the object is detached.
  virtual void PostNcDestroy();

  // Attaches hWnd to this object without touching its procedure.
  void Attach(HWND hWnd);
  // Detaches the window from the object. Returns its handle.
  HWND Detach();

  WNDPROC m_pfnSuper;  // the window's own procedure, when it is subclassed
  BOOL m_bCreated;     // this object created the window


 public:
  // The library's window procedure: every message of an attached window to its object's
  // WindowProc; messages of a window without an object to the system's default.
  static LRESULT CALLBACK LibraryWndProc(HWND hWnd, UINT message, WPARAM wParam,
                                         LPARAM lParam);
};
