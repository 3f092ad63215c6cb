/*
 * Drives drags over real windows and checks what their registered drop targets answer. Each test
 * opens a probe document and takes its view, whose target is already registered, then builds a
 * data source and lets DragOnto carry it to a client point, ending in a drop or in leaving. The
 * effect returned, the view's log of calls and its m_dropped show how far the drag got. The log is
 * emptied before a drag whose calls are checked, so that earlier entries don't count.
 */
#include "platform/afx/cf_ole_drop_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/cf_ole_data_source.h"
#include "platform/afx/test_editor/probe_editor.h"
#include "platform/afx/testing/drop_driver.h"

namespace {

using Calls = std::vector<std::string>;

CLIPFORMAT Format(const char* lpszName) {
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(lpszName));
}

TEST(OleDropTarget, ADropInAFormatTheViewTakesReachesItsOnDropWithTheData) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeView* pView = ProbeEditor::View(pDoc);
  ASSERT_EQ(RegisteredDropTarget(pView->m_hWnd), pView->m_dropTarget.GetDropTarget());
  EXPECT_EQ(pView->m_pDropTarget, &pView->m_dropTarget);
  EXPECT_EQ(pView->m_dropTarget.GetWindow(), pView);

  // The data has zero bytes inside, so the comparison below builds its string with an explicit
  // length; from the pointer alone it would stop after the first byte.
  const char kColor[12] = {'\xc8', 0, 0, 0, 100, 0, 0, 0, '\xff', 0, 0, 0};
  CfOleDataSource source;
  source.CacheData(Format(kProbeColorFormat), kColor, sizeof(kColor));
  source.CacheData(Format("Zor Project Resource"), "12345678", 8);
  TakeProbeCalls();

  // The source allows copy and move and the view answers copy, so copy alone is left. The last
  // argument, false, ends the drag without a drop, which the view sees as a leave.
  EXPECT_EQ(DragOnto(pView->m_hWnd, source.GetDataObject(), CfPoint(15, 25),
                     DROPEFFECT_COPY | DROPEFFECT_MOVE, false),
            static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(TakeProbeCalls(), (Calls{"drag over (15,25)", "drag over (15,25)", "drag leave"}))
      << "entering asks as a move over does";

  EXPECT_EQ(DragOnto(pView->m_hWnd, source.GetDataObject(), CfPoint(40, 7),
                     DROPEFFECT_COPY | DROPEFFECT_MOVE, true),
            static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(pView->m_dropped, std::string(kColor, sizeof(kColor)));
  Calls calls = TakeProbeCalls();
  // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
  // logged.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "drop 12 bytes at (40,7) to copy");
}

TEST(OleDropTarget, WhatTheViewDoesNotTakeIsNotDropped) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeView* pView = ProbeEditor::View(pDoc);
  CfOleDataSource other;  // a format the view does not take
  other.CacheData(Format("Zor Project Resource"), "12345678", 8);
  CfOleDataSource color;
  // The content doesn't matter here: the format is one the view takes, so only the allowed effect
  // can stop the drop. The view answers copy, the source allows move, and the two have no bit in
  // common.
  color.CacheData(Format(kProbeColorFormat), "rgb", 3);
  struct Case {
    const char* lpszWhat;
    CfOleDataSource* pSource;
    DWORD dwAllowed;
  };
  const Case cases[] = {
      {"a format not offered", &other, DROPEFFECT_COPY},
      {"an effect the source does not allow", &color, DROPEFFECT_MOVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    TakeProbeCalls();
    EXPECT_EQ(DragOnto(pView->m_hWnd, c.pSource->GetDataObject(), CfPoint(5, 5), c.dwAllowed, true),
              static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(pView->m_dropped, "");
    Calls calls = TakeProbeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "drag leave") << "a drop not taken leaves";
  }
}

TEST(OleDropTarget, OneTargetPerWindowUntilTheWindowGoes) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeView* pView = ProbeEditor::View(pDoc);
  // Kept apart from the view, because the handle is still needed once closing the documents has
  // taken the view's window away.
  HWND hView = pView->m_hWnd;
  CfOleDropTarget second;
  // A refused Register leaves this target unregistered, which is why the same object can be
  // registered for the plain window further down.
  EXPECT_FALSE(second.Register(pView)) << "the window has its target";
  EXPECT_FALSE(pView->m_dropTarget.Register(pView)) << "the target has its window";
  EXPECT_EQ(RegisteredDropTarget(hView), pView->m_dropTarget.GetDropTarget());

  editor.m_app.CloseAllDocuments();  // the view's window goes, and its registration with it
  EXPECT_FALSE(IsWindow(hView));
  EXPECT_EQ(RegisteredDropTarget(hView), nullptr);

  // A window that is no view takes nothing.
  CfWnd plain;
  ASSERT_TRUE(plain.CreateEx(0, nullptr, "Plain", WS_POPUP, 0, 0, 50, 50, nullptr, 0));
  ASSERT_TRUE(second.Register(&plain));
  CfOleDataSource color;
  color.CacheData(Format(kProbeColorFormat), "rgb", 3);
  EXPECT_EQ(DragOnto(plain.m_hWnd, color.GetDataObject(), CfPoint(5, 5), DROPEFFECT_COPY, true),
            static_cast<DWORD>(DROPEFFECT_NONE));
  // Revoked while the window still exists: plain is declared after second and so would be
  // destroyed before it.
  second.Revoke();
  EXPECT_EQ(RegisteredDropTarget(plain.m_hWnd), nullptr);
}

}  // namespace
