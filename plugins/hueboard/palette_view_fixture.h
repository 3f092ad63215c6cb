// A fixture for the palette view's tests: both real plug-ins loaded, a main MDI frame on the
// screen, the palette editor's template (CPaletteDoc, CPalFrameWnd, CPaletteView from the
// plug-in's class records) and a host that keeps the status texts and finds the objects of a
// small project tree by ID. The view is driven by the messages a user's mouse sends.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_root.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_mdi_frame_wnd.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "plugins/common/testing/compile_files.h"
#include "plugins/common/testing/plugins_fixture.h"
#include "plugins/hueboard/palette_view.h"

using Rgb = std::array<int, 3>;

// The host for one test: the last status text, and the project tree's objects by ID.
class EditorHost : public RecordingHost {
 public:
  void SetStatusBarText(const char* lpszText) override { m_status = lpszText; }
  CfString ProjectFilename() override { return m_project.c_str(); }
  CDOb* GetObjectFromID(int nID) override;

  std::string m_status;
  std::string m_project;    // the project file of the tree
  CDOb* m_pRoot = nullptr;  // not owned
};

// A command's state as its update handler leaves it.
class EnableProbe : public CfCmdUI {
 public:
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  int m_nEnabled = -1;  // -1: no update handler said anything
};

// The bytes of a palette file of the current layout with these colours.
std::string PaletteFile(const std::vector<Rgb>& colors);

class PaletteViewTest : public PluginsTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // A new document (256 black colours) in a frame of its own, maximised in the main frame
  // unless bMaximise is false; nullptr after a failure.
  CPaletteDoc* OpenNew(bool bMaximise = true);
  static CPaletteView* View(CfDocument* pDoc, int nIndex = 0);

  // The client point of a scene point, of the centre of square i (over it), and a mouse
  // message there with the buttons and keys nFlags.
  static CfPoint ClientOf(CPaletteView* pView, int nSceneX, int nSceneY);
  static CfPoint SquareCentre(CPaletteView* pView, int nIndex);
  static void Mouse(CPaletteView* pView, UINT message, CfPoint point, UINT nFlags = 0);
  // A press on square nFirst, the pointer dragged to nLast with the button held, released.
  static void SelectSquares(CPaletteView* pView, int nFirst, int nLast);

  // The entry i of the document's record; {-1, -1, -1} when there is none.
  static Rgb ColorOf(CPaletteDoc* pDoc, int nIndex);
  static void SetColors(CPaletteDoc* pDoc, int nFirst, const std::vector<Rgb>& colors);
  // What the command's update handler says through the view's route (1 enabled, 0 greyed).
  static int CommandEnabled(CPaletteView* pView, UINT nID);

 protected:

  // The project tree: a root in the folder, a palette group, and a palette file object of
  // ID 2001 whose source is "palettes\\dropped.pal" (written by the tests).
  void MakeProject();

  EditorHost m_editorHost;
  CompileFolder m_folder{"palette_view"};
  std::unique_ptr<CDObRoot> m_pRoot;
  CDObFile* m_pPaletteFile = nullptr;  // owned by the tree
  CfMDIFrameWnd* m_pMainFrame = nullptr;
  CfMultiDocTemplate* m_pTemplate = nullptr;
};
