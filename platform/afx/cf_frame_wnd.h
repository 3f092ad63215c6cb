// CfFrameWnd: a frame window: the window around a view (or, for the main frame, around the
// MDI client), with its menu, its bars along the edges and its routing of commands. A
// command that reaches the frame goes to its active view (and from there to the view's
// document), then to the frame itself, then, for a child frame, to the frame around it, then
// to the application object. The frame brings the items of its menus up to date before they
// open and its toolbars' buttons when the application is idle; it shows the prompts of menu
// items and buttons in the status bar.
//
// Frames are made with new: a frame deletes itself when its window is destroyed.
#pragma once

#include <vector>

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_command_ids.h"
#include "platform/afx/cf_wnd.h"

class CfControlBar;
class CfDocTemplate;
class CfDocument;
class CfStatusBar;
class CfView;

// What a frame needs to make its view: the view's class and the document it shows.
struct CfCreateContext {
  const CfClassRecord* m_pNewViewClass = nullptr;  // derives from CfView; nullptr: no view
  CfDocument* m_pCurrentDoc = nullptr;
  CfDocTemplate* m_pNewDocTemplate = nullptr;
};

// The message that the status bar shows while nothing else is said.
CF_API extern const char kCfIdleMessage[];

class CF_API CfFrameWnd : public CfWnd {
  CF_DECLARE_CREATABLE(CfFrameWnd)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CfFrameWnd();
  ~CfFrameWnd() override;

  // Creates a top-level frame (pParentWnd nullptr) or an owned one: the given title, style
  // and rectangle (CW_USEDEFAULT in left: placed and sized by the system), the menu hMenu
  // (nullptr for none), whose items the frame keeps up to date. pContext, when given, makes
  // the view (OnCreateClient). Returns FALSE when the window exists already, OnCreateClient
  // failed or the system refused; after FALSE a frame with m_bAutoDelete is gone.
  BOOL Create(const char* lpszTitle, DWORD dwStyle, const RECT& rect, CfWnd* pParentWnd = nullptr,
              HMENU hMenu = nullptr, CfCreateContext* pContext = nullptr);
  // Create, placed and sized by the system, with the resources nIDResource of the module
  // chain: its menu (when there is one, owned by the frame) and, as title, its string up to
  // the first "\n". Returns as Create.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                         CfWnd* pParentWnd = nullptr, CfCreateContext* pContext = nullptr);

  // Makes the window's client during its creation: the base makes the view of pContext's view
  // class with CreateView. Returns FALSE to refuse the frame, also when the view cannot be
  // made.
  virtual BOOL OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext);
  // Makes a view of pContext's class as child nID of the frame, showing pContext's document.
  // Returns it (owned by its window); nullptr when the class is not a creatable CfView or
  // the window could not be made.
  CfView* CreateView(CfCreateContext* pContext, UINT nID = kCfIdPaneFirst);
  // After a document is loaded into the frame: every view of the frame gets OnInitialUpdate,
  // the view nID kCfIdPaneFirst becomes the active view, the title follows the document and,
  // with bMakeVisible, the frame is shown and activated.
  virtual void InitialUpdateFrame(CfDocument* pDoc, BOOL bMakeVisible);
  // Shows the document's title: "<document> - <frame title>" (the document's alone for a
  // frame without title).
  virtual void OnUpdateFrameTitle(CfDocument* pDoc);
  // Shows the frame and brings it to the front.
  virtual void ActivateFrame();

  // The view that commands go to first; nullptr when there is none.
  CfView* GetActiveView() const { return m_pViewActive; }
  // Makes pView the active view; with bNotify, the view that was active and the new one
  // hear of it (CfView::OnActivateView).
  void SetActiveView(CfView* pView, BOOL bNotify = TRUE);
  // The active view's document; nullptr when there is none.
  CfDocument* GetActiveDocument() const;
  // The frame whose view has the user's attention: a main MDI frame's active child frame,
  // this frame for any other.
  virtual CfFrameWnd* GetActiveFrame();
  // TRUE while the frame is the active one: the active window; for an MDI child, the active
  // child of its main frame.
  virtual BOOL IsFrameActive() const;

  // The edges its bars may be docked at (kCfBarAlign...).
  void EnableDocking(DWORD dwDockStyle);
  // Docks pBar at the top when the frame and the bar allow it, else at the bottom. Returns
  // FALSE, the bar staying where it is, when they share neither edge.
  BOOL DockControlBar(CfControlBar* pBar);
  // Shows or hides the bar, and lays the frame out again.
  void ShowControlBar(CfControlBar* pBar, BOOL bShow);
  // The bar of the frame with window ID nID; nullptr when there is none.
  CfControlBar* GetControlBar(UINT nID) const;
  // Places the visible bars along the edges and the view (or MDI client) in the rest.
  virtual void RecalcLayout();
  // Brings the buttons of the frame's bars (and those of its active child frame) up to date.
  virtual void OnIdleUpdateCmdUI();

  // Shows the text in the status bar: the frame's own (kCfIdStatusBar), else that of the frame
  // around it; nothing when neither has one.
  void SetMessageText(const char* lpszText);
  // The prompt of command nID (its string up to the first "\n", "" when none) in the status
  // bar; the idle message for 0.
  void SetMessageText(UINT nID);
  // The status bar that SetMessageText writes to; nullptr when there is none.
  CfStatusBar* GetMessageBar() const;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  // The route inside this frame: its active view (and the view's document), then its own map.
  BOOL OnCmdMsgInside(UINT nID, int nCode, void* pExtra);

  // The bars the frame lays out, in the order they were made (CfControlBar does this).
  void AddControlBar(CfControlBar* pBar);
  void RemoveControlBar(CfControlBar* pBar);

  // The frame's keys: its accelerator table turns a key into its command, sent to the frame
  // unless the menu shown has the command grayed.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  UINT m_nIDResource;      // resources of LoadFrame, 0 for none
  CfString m_strTitle;     // the title LoadFrame found
  BOOL m_bAutoMenuEnable;  // items without update handler enabled exactly when handled
  BOOL m_bAutoDelete;      // the frame deletes itself when its window is destroyed
  HACCEL m_hAccelTable;    // the frame's keys, or nullptr; the frame's owner destroys it

 protected:
  // Creates the frame's window (extended style, title, style, rectangle as Create takes it,
  // parent, and menu or ID as CreateEx takes them) with pContext for its client. Returns as
  // Create.
  BOOL CreateFrame(DWORD dwExStyle, const char* lpszTitle, DWORD dwStyle, const RECT& rect,
                   HWND hParent, UINT_PTR nMenuOrID, CfCreateContext* pContext);
  // The window the rest of the client area goes to: the view nID kCfIdPaneFirst.
  virtual HWND GetLayoutClient() const;
  // A command's prompt or tool tip: part nPart (0 prompt, 1 tool tip) of its string.
  static CfString CommandText(UINT nID, int nPart);

  int OnCreate(CREATESTRUCTA* pCreate);
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
  LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnViewToolBar();
  void OnViewStatusBar();
  void OnUpdateViewToolBar(CfCmdUI* pCmdUI);
  void OnUpdateViewStatusBar(CfCmdUI* pCmdUI);
  void OnAppExit();
  void PostNcDestroy() override;

  HMENU m_hMenuDefault;  // the menu LoadFrame loaded, owned; nullptr for none
  CfView* m_pViewActive;
  CfCreateContext* m_pCreatingContext;  // during creation only
  DWORD m_dwDockStyle;
  std::vector<CfControlBar*> m_bars;
};
