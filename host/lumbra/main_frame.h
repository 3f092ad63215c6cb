// CMainFrame: the host's main window, an MDI frame. Its client area holds the project tree on
// the left, the MDI client (where editors open their windows) on the right, the message
// window below both and the status bar at the bottom. The class library has no frame, MDI
// client, tree view or status bar yet: they are made here over the system's windows.
//
// Menu: File (Open project..., Save, Exit), Object (Properties...), Project (Compile, Rebuild
// All: the project's compile, its messages and summary line in the message window). A double click on a file
// object in the tree opens it (its Edit).
#pragma once

#include <string>

#include "host/lumbra/message_window.h"
#include "host/lumbra/project_tree_view.h"
#include "host/lumbra/status_bar.h"
#include "platform/afx/cf_wnd.h"

class CLumbraHost;
class CProjectDocument;

// The commands of the main window's menu.
enum : UINT {
  ID_LUMBRA_OPEN = 100,
  ID_LUMBRA_SAVE = 101,
  ID_LUMBRA_EXIT = 102,
  ID_LUMBRA_PROPERTIES = 110,
  ID_LUMBRA_COMPILE = 120,
  ID_LUMBRA_REBUILD_ALL = 121,
};

// The child windows' IDs.
enum : UINT {
  IDC_LUMBRA_TREE = 1,
  IDC_LUMBRA_MESSAGES = 2,
  IDC_LUMBRA_STATUS = 3,
  IDC_LUMBRA_MDI_CLIENT = 4,
};

class CMainFrame : public CfWnd {
 public:
  CMainFrame(CProjectDocument& document, CLumbraHost& host);
  ~CMainFrame() override;

  // Creates the window (hidden), its menu and child windows, and attaches the message window
  // and status bar to the host. Returns TRUE; FALSE when a window could not be made.
  BOOL Create();
  // Opens the project file strPath: on success the tree shows it; on failure the reason goes
  // to a message box and to the messages, and the open project stays. Returns true on success.
  bool OpenProject(const std::string& strPath);
  // Shows the document's tree and the caption again ("Lumbra - demo.lpj", "*" when modified).
  void ShowProject();

  // Whether destroying the window ends the run's message loop (PostQuitMessage).
  bool m_bQuitWhenDestroyed = false;

  CProjectTreeView& Tree() { return m_wndTree; }
  CMessageWindow& Messages() { return m_wndMessages; }
  CStatusBar& StatusBar() { return m_wndStatusBar; }
  HWND MdiClient() const { return m_hWndMdiClient; }

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
  void OnOpen();
  void OnSave();
  void OnExit();
  void OnProperties();
  void OnCompile();
  void OnRebuildAll();

  CF_DECLARE_MESSAGE_MAP()

 private:
  // When the project is modified, asks whether to save it. Returns false when the user
  // cancelled (or the save failed): the project must stay open.
  bool SaveIfWanted();
  // Tells the user: a message box and the messages.
  void Report(const std::string& strText);
  void UpdateCaption();
  // Compiles the open project (with bRebuild, what is up to date too); without one, says so.
  void CompileProject(bool bRebuild);

  CProjectDocument& m_document;
  CLumbraHost& m_host;
  CProjectTreeView m_wndTree;
  CMessageWindow m_wndMessages;
  CStatusBar m_wndStatusBar;
  HWND m_hWndMdiClient = nullptr;
};
