// CMainFrame: the host's main window, the MDI frame of the class library. Its client area
// holds the project tree on the left, the MDI client (where the editors open their windows)
// on the right, the message window below both and the status bar at the bottom. Its menu is
// the host's (host_menu.h); while an editor is active, the editor's menu (the one of its
// template, with the host's items added) takes its place. Commands go to the active editor
// first (its view, document and frame), then to this window.
//
// Project editing: New project, Open project, Save project; Add Group (of a loaded type),
// Add File (through the file dialog with the type's filter), Remove (after a question),
// Rename (the tree's label editing), Properties; Compile and Rebuild All while a project is
// open. The keys the menus show are bound (host_menu.h); in the tree, F2 renames, Del
// removes, Enter opens the selected file object and Alt+Enter shows its properties. The
// caption shows "*" while the project is modified; closing the window asks to save the
// editors' documents and the project.
//
// Editors: a double click on a file object whose type has an editor opens its source in the
// editor (OpenEditor); any other file object is opened by its Edit. While an editor is
// active, the host keeps timer 998 (every 100 ms) running on its view when that is a render
// view (its class derives from one named "CZyrRenderView"), and only there.
#pragma once

#include <string>

#include "host/lumbra/editor_templates.h"
#include "host/lumbra/host_menu.h"
#include "host/lumbra/message_window.h"
#include "host/lumbra/project_tree_view.h"
#include "host/lumbra/status_bar.h"
#include "platform/afx/cf_mdi_frame_wnd.h"

class CDOb;
class CDObFile;
class CLumbraHost;
class CProjectDocument;
class CfDocument;

// The child windows' IDs.
enum : UINT {
  IDC_LUMBRA_TREE = 1,
  IDC_LUMBRA_MESSAGES = 2,
};

// The redraw timer the host runs on the active render view, and its interval.
constexpr UINT_PTR kRedrawTimerID = 998;
constexpr UINT kRedrawTimerMs = 100;

class CMainFrame : public CfMDIFrameWnd {
  CF_DECLARE_MESSAGE_MAP()

 public:
  CMainFrame(CProjectDocument& document, CLumbraHost& host);
  // Closes the editors and destroys the window.
  ~CMainFrame() override;

  // Creates the window (hidden), its menu and child windows, attaches the message window
  // and status bar to the host, and takes the plug-ins loaded so far (PluginsLoaded).
  // Returns TRUE; FALSE when a window could not be made.
  BOOL Create();
  // Takes the plug-ins the document's loader holds now: their types in Add Group, the editors
  // of their types built (each problem a line of the messages).
  void PluginsLoaded();
  // Opens the project file strPath: on success the tree shows it; on failure the reason goes
  // to a message box and to the messages, and the open project stays. Returns true on success.
  bool OpenProject(const std::string& strPath);
  // Shows the document's tree and the caption again ("Lumbra - demo.lpj", "*" when modified).
  void ShowProject();
  // Opens the source of pFile (made absolute) in the editor of its type, shown and active
  // with bShow, and tells the document pFile's ID; a file open already has its editor
  // activated. Returns the document; nullptr when the type has no editor or the editor could
  // not open the file (the user was told).
  CfDocument* OpenEditor(CDObFile* pFile, BOOL bShow = TRUE);
  // Puts timer 998 on the active editor's view when it is a render view, taking it off the
  // view that had it. Called when the application is idle and after an editor opened.
  void FollowActiveView();

  void RecalcLayout() override;
  void OnIdleUpdateCmdUI() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  // The keys: the tree's own while it has the focus (F2, Del, Enter, Alt+Enter, see
  // MakeTreeAccelerators), then the active editor's and the host's (CfMDIFrameWnd); none
  // while a tree item's name is edited.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Whether destroying the window ends the run's message loop (PostQuitMessage).
  bool m_bQuitWhenDestroyed = false;

  CProjectTreeView& Tree() { return m_wndTree; }
  CMessageWindow& Messages() { return m_wndMessages; }
  CStatusBar& StatusBar() { return m_wndStatusBar; }
  HWND MdiClient() const { return m_hWndMDIClient; }
  CEditorTemplates& Editors() { return m_editors; }

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  void OnDestroy();
  void OnNewProject();
  void OnOpen();
  void OnSave();
  void OnExit();
  void OnAbout();
  void OnAddFile();
  void OnRemove();
  void OnRename();
  void OnProperties();
  void OnOpenSelected();
  void OnCompile();
  void OnUpdateCompile(CfCmdUI* pCmdUI);
  void OnRebuildAll();
  void OnCompileAndLink();
  void OnUpdateCompileAndLink(CfCmdUI* pCmdUI);
  void OnLaunchServer();

 private:
  // When the project is modified, asks whether to save it. Returns false when the user
  // cancelled (or the save failed): the project must stay open.
  bool SaveIfWanted();
  // Asks for each modified editor document whether to save it, then closes every editor.
  // Returns false, closing none, when an answer was Cancel or a save failed.
  bool CloseEditors();
  // Asks for each modified editor document of a file object at or below pObject whether to
  // save it, then closes those editors. Returns false, closing none, on Cancel or a failed
  // save.
  bool CloseEditorsOf(const CDOb* pObject);
  // Tells the user: a message box and the messages.
  void Report(const std::string& strText);
  void UpdateCaption();
  // The tree shown again, pSelected selected (nullptr: the root), and the caption.
  void ShowTree(CDOb* pSelected);
  // Compiles the open project (with bRebuild, what is up to date too); without one, says so.
  void CompileProject(bool bRebuild);
  // A group of the type of plug-in nIndex added to the root.
  void AddGroupOfType(size_t nIndex);
  // The document of the active editor; nullptr when no editor is active.
  CfDocument* ActiveEditorDocument() const;
  // The double click on a file object of the tree.
  void OpenFromTree(CDOb* pObject);
  // A renamed tree item (TVN_ENDLABELEDIT): TRUE when the object took the name.
  BOOL EndRename(CDOb* pObject, const char* lpszName);

  CProjectDocument& m_document;
  CLumbraHost& m_host;
  CProjectTreeView m_wndTree;
  CMessageWindow m_wndMessages;
  CStatusBar m_wndStatusBar;
  CEditorTemplates m_editors;
  HWND m_hWndTimer = nullptr;  // the view timer 998 runs on, or nullptr
  HWND m_hWndRefusedEdit = nullptr;  // the tree's label edit whose name was refused
  HACCEL m_hAccelTree = nullptr;     // the tree's keys (MakeTreeAccelerators)
};
