// A small editor for the tests of frames, views, documents and templates, built as a plug-in
// builds its editor: a document of bytes, a view that paints a square and notes what happens
// to it, a child frame that makes its toolbar in OnCreateClient, and a main MDI frame with a
// status bar; the menus, strings and the toolbar bitmap come from the test module.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/cf_document.h"
#include "platform/afx/cf_mdi_child_wnd.h"
#include "platform/afx/cf_mdi_frame_wnd.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/cf_ole_drop_target.h"
#include "platform/afx/cf_status_bar.h"
#include "platform/afx/cf_tool_bar.h"
#include "platform/afx/cf_view.h"
#include "platform/afx/test_module/module_loader.h"
#include "platform/afx/test_module/module_resource.h"
#include "platform/afx/testing/recording_app.h"

constexpr COLORREF kProbeBackground = RGB(0, 0, 128);
constexpr COLORREF kProbeSquare = RGB(200, 100, 50);
// The square CProbeView paints, in its client coordinates.
constexpr RECT kProbeSquareRect = {10, 10, 30, 30};

// The clipboard format the view takes drops of (its name, registered when the view is shown).
constexpr char kProbeColorFormat[] = "Zor Test Color";

// What the editor's objects did, in order ("view activated", "doc saves", ...).
std::vector<std::string>& ProbeCalls();
// The calls so far, forgotten.
std::vector<std::string> TakeProbeCalls();

// Its contents are the bytes of its file, behind a 4-byte length.
class CProbeDoc : public CfDocument {
  CF_DECLARE_CREATABLE(CProbeDoc)
  CF_DECLARE_MESSAGE_MAP()

 public:
  void Serialize(CfArchive& ar) override;
  BOOL OnNewDocument() override;

  std::string m_data;
  BOOL m_bInsertEnabled = TRUE;  // what the update handler of ID_PROBE_INSERT says
  int m_nFailWhileStoring = -1;  // >= 0: Serialize throws badIndex after that many bytes

 protected:
  void OnInsert();
  void OnUpdateInsert(CfCmdUI* pCmdUI);
};

class CProbeView : public CfView {
  CF_DECLARE_CREATABLE(CProbeView)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CProbeDoc* GetDocument() const { return static_cast<CProbeDoc*>(m_pDocument); }
  void OnDraw(CfDC* pDC) override;
  void OnInitialUpdate() override;
  void OnUpdate(CfView* pSender, LPARAM lHint, CfObject* pHint) override;
  void OnActivateView(BOOL bActivate, CfView* pActivateView, CfView* pDeactiveView) override;

  DWORD OnDragOver(CfOleDataObject* pDataObject, DWORD dwKeyState, CfPoint point) override;
  void OnDragLeave() override;
  BOOL OnDrop(CfOleDataObject* pDataObject, DWORD dropEffect, CfPoint point) override;

  BOOL m_bSelection = FALSE;  // what the update handlers of the selection commands say
  int m_nPaints = 0;
  CfOleDropTarget m_dropTarget;  // registered by OnInitialUpdate; takes kProbeColorFormat
  std::string m_dropped;         // the bytes of the last drop taken

 protected:
  void OnInterpolate();
  void OnEdit();
  void OnUpdateSelection(CfCmdUI* pCmdUI);
  void OnRButtonDown(UINT nFlags, CfPoint point);
};

// A child frame that adds its toolbar as the palette editor's frame does.
class CProbeFrame : public CfMDIChildWnd {
  CF_DECLARE_CREATABLE(CProbeFrame)
  CF_DECLARE_MESSAGE_MAP()

 public:
  BOOL OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext) override;

  CfToolBar m_wndToolBar;
  static BOOL s_bFailToolBar;  // the toolbar's bitmap is looked for under a missing ID

 protected:
  void OnCompile();
};

class CMainProbeFrame : public CfMDIFrameWnd {
  CF_DECLARE_CREATABLE(CMainProbeFrame)
  CF_DECLARE_MESSAGE_MAP()

 public:
  BOOL OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext) override;

  CfStatusBar m_wndStatusBar;

 protected:
  void OnLaunch();
};

class CProbeApp : public RecordingApp {
  CF_DECLARE_MESSAGE_MAP()

 protected:
  void OnHelpIndex();
};

// The host of the editor for one test: the test module joined, the application with the
// main frame shown and the template registered; all closed at the end.
class ProbeEditor {
 public:
  ProbeEditor();
  ~ProbeEditor();
  ProbeEditor(const ProbeEditor&) = delete;
  ProbeEditor& operator=(const ProbeEditor&) = delete;

  // Opens a new document (nullptr) or the file, shown; its view is View(document).
  CProbeDoc* Open(const char* lpszPathName = nullptr);
  static CProbeView* View(CfDocument* pDoc);
  static CProbeFrame* Frame(CfDocument* pDoc);

  TestModuleLoader m_module;
  CProbeApp m_app;
  CMainProbeFrame* m_pMainFrame;
  CfMultiDocTemplate* m_pTemplate;
};

// A folder of its own under the temporary folder, removed with what it holds at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  // The path of a file in the folder.
  std::string File(const char* lpszName) const;
  // The bytes of the file; "(missing)" when it cannot be read.
  static std::string Read(const std::string& path);
  static void Write(const std::string& path, const std::string& bytes);
  // The names of the files in the folder.
  std::vector<std::string> Names() const;

 private:
  std::string m_path;
};
