// A fixture of the host window's tests: the fake types loaded, the main window made (hidden)
// over the project document, and helpers that act on its tree as the user would.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/main_frame.h"
#include "host/lumbra/project_document.h"
#include "host/lumbra/testing/fake_types.h"

class MainFrameFixture : public FakeTypesTest {
 protected:
  void SetUp() override {
    FakeTypesTest::SetUp();
    ASSERT_TRUE(m_frame.Create());
  }

  // Opens the demo project of the fake types, written to demo.lpj.
  void Open() {
    ASSERT_TRUE(m_frame.OpenProject(WriteProject("demo.lpj", Lines(DemoLines()))));
  }

  void Select(const char* lpszPath) {
    CDOb* pObject = m_document.FindByPath(lpszPath);
    ASSERT_NE(pObject, nullptr) << lpszPath;
    ASSERT_TRUE(m_frame.Tree().SelectObject(pObject));
  }

  // A double click on the tree, as the control tells its parent.
  void DoubleClickTree() {
    NMHDR header = {m_frame.Tree().m_hWnd, IDC_LUMBRA_TREE, static_cast<UINT>(NM_DBLCLK)};
    m_frame.SendMessage(WM_NOTIFY, IDC_LUMBRA_TREE, reinterpret_cast<LPARAM>(&header));
  }

  // A command of the menus, as choosing it sends it.
  void Command(UINT nID) { m_frame.SendMessage(WM_COMMAND, nID); }

  // The text of the saved project file.
  std::string SavedProject() const { return m_folder.Dir().ReadText("demo.lpj"); }

  CProjectDocument m_document{m_loader};
  CLumbraHost m_host{m_document, nullptr};
  CMainFrame m_frame{m_document, m_host};
  DialogScript m_user;
};
