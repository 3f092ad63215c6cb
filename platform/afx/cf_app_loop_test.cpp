// The application's message loop (CfApp::Run, PreTranslateMessage, OnIdle).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/testing/recording_app.h"

namespace {

using Calls = std::vector<std::string>;

constexpr UINT kTaken = WM_APP + 1;    // taken by PreTranslateMessage, never dispatched
constexpr UINT kHandled = WM_APP + 2;  // dispatched to the frame's map: wParam 1 does nothing,
                                       // 2 ends the loop (exit 7), 3 destroys the frame

class CLoopFrame : public CfFrameWnd {
 public:
  Calls* m_pCalls = nullptr;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message != kTaken) return FALSE;
    m_pCalls->push_back("taken");
    return TRUE;
  }

 protected:
  LRESULT OnHandled(WPARAM wParam, LPARAM /*lParam*/) {
    m_pCalls->push_back("handled " + std::to_string(wParam));
    if (wParam == 2) PostQuitMessage(7);
    if (wParam == 3) DestroyWindow();
    return 0;
  }
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CLoopFrame, CfFrameWnd)
CF_ON_MESSAGE(kHandled, OnHandled)
CF_END_MESSAGE_MAP()

// Idle twice in each idle time (its first call asks for a second), and in the second posts the
// next batch of the test's messages: first one taken and one handled, then the last.
class CLoopApp : public RecordingApp {
 public:
  Calls m_calls;
  WPARAM m_nLast = 2;

  BOOL OnIdle(LONG lCount) override {
    m_calls.push_back("idle " + std::to_string(lCount));
    if (lCount == 0) return TRUE;
    if (m_nBatch++ == 0) {
      m_pMainWnd->PostMessage(kTaken);
      m_pMainWnd->PostMessage(kHandled, 1);
    } else {
      m_pMainWnd->PostMessage(kHandled, m_nLast);
    }
    return FALSE;
  }

 private:
  int m_nBatch = 0;
};

CLoopFrame* MakeMainFrame(CLoopApp& app) {
  CLoopFrame* pFrame = new CLoopFrame;
  pFrame->m_pCalls = &app.m_calls;
  if (!pFrame->Create("Loop", WS_OVERLAPPEDWINDOW, CfRect(0, 0, 200, 100))) return nullptr;
  app.m_pMainWnd = pFrame;
  return pFrame;
}

TEST(AppLoop, DispatchesWhatNoWindowTakesAndIdlesBetweenUntilQuit) {
  CLoopApp app;
  CLoopFrame* pFrame = MakeMainFrame(app);
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(app.Run(), 7);
  EXPECT_EQ(app.m_calls,
            (Calls{"idle 0", "idle 1", "taken", "handled 1", "idle 0", "idle 1", "handled 2"}));
  pFrame->DestroyWindow();
  EXPECT_EQ(app.m_pMainWnd, nullptr) << "the main window said it is gone";
}

TEST(AppLoop, EndsWhenTheMainWindowIsGone) {
  CLoopApp app;
  app.m_nLast = 3;
  ASSERT_NE(MakeMainFrame(app), nullptr);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.m_calls.back(), "handled 3");
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace
