/*
 * Builds a route of three command targets, view to document to application, and checks which of
 * them takes a command and what an update does to a real menu item. Command handlers note
 * themselves in one list shared by the links, so a test sees who ran and in what order, or that
 * nobody did. Menu state is read back from the system, not from CfCmdUI.
 */
#include "platform/afx/cf_cmd_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/cf_cmd_target.h"

namespace {

// The commands differ in where the route knows them: the first in the view, with both handlers;
// the second there too, but only for updates; the third in document and application; the fourth in
// the application alone; the last nowhere.
constexpr UINT kInterpolate = 32985;
constexpr UINT kAutoRedraw = 45012;
constexpr UINT kSave = 57603;
constexpr UINT kCompile = 45020;
constexpr UINT kNoHandler = 45050;

// A link of a route: its own map first, then the next link, as a view hands commands on to
// its document and a frame to the application.
class CRouteLink : public CfCmdTarget {
 public:
  // The list and the next link are borrowed, so both must outlive this link.
  CRouteLink(const char* lpszName, std::vector<std::string>* pCalls, CRouteLink* pNext)
      : m_name(lpszName), m_pCalls(pCalls), m_pNext(pNext) {}
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override {
    // The qualified call searches this link's own maps; an unqualified one would call this
    // override again without end.
    if (CfCmdTarget::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
    // Code and pExtra go on unchanged, so questions and updates take the same route as commands.
    return m_pNext != nullptr && m_pNext->OnCmdMsg(nID, nCode, pExtra);
  }

 protected:
  void Note(const char* lpszWhat) { m_pCalls->push_back(m_name + " " + lpszWhat); }
  std::string m_name;
  std::vector<std::string>* m_pCalls;
  CRouteLink* m_pNext;
};

class CViewLink : public CRouteLink {
 public:
  using CRouteLink::CRouteLink;
  BOOL m_bSelection = FALSE;

 protected:
  void OnInterpolate() { Note("interpolates"); }
  void OnUpdateInterpolate(CfCmdUI* pCmdUI) { pCmdUI->Enable(m_bSelection); }
  // Leaves Enable alone, so the item is handled yet keeps its enabled state.
  void OnUpdateAutoRedraw(CfCmdUI* pCmdUI) {
    pCmdUI->SetCheck(1);
    pCmdUI->SetText("Auto &Redraw (on)");
  }
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CViewLink, CRouteLink)
CF_ON_COMMAND(kInterpolate, OnInterpolate)
CF_ON_UPDATE_COMMAND_UI(kInterpolate, OnUpdateInterpolate)
CF_ON_UPDATE_COMMAND_UI(kAutoRedraw, OnUpdateAutoRedraw)
CF_END_MESSAGE_MAP()

class CDocLink : public CRouteLink {
 public:
  using CRouteLink::CRouteLink;

 protected:
  void OnSave() { Note("saves"); }
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CDocLink, CRouteLink)
CF_ON_COMMAND(kSave, OnSave)
CF_END_MESSAGE_MAP()

class CAppLink : public CRouteLink {
 public:
  using CRouteLink::CRouteLink;

 protected:
  void OnCompile() { Note("compiles"); }
  void OnSave() { Note("saves too"); }  // hidden behind the document's
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CAppLink, CRouteLink)
CF_ON_COMMAND(kCompile, OnCompile)
CF_ON_COMMAND(kSave, OnSave)
CF_END_MESSAGE_MAP()

struct Route {
  // The order matters: members are built from the top down, so the list and each next link exist
  // before the link that points to them, and are destroyed after it.
  std::vector<std::string> calls;
  CAppLink app{"app", &calls, nullptr};
  CDocLink doc{"doc", &calls, &app};
  CViewLink view{"view", &calls, &doc};
};

TEST(CommandRouting, TheFirstLinkWithAHandlerTakesTheCommand) {
  Route route;
  EXPECT_TRUE(route.view.OnCmdMsg(kInterpolate, kCfCommand, nullptr));
  // The view has no entry for it, the document takes it, and the application's handler for the
  // same ID is not reached.
  EXPECT_TRUE(route.view.OnCmdMsg(kSave, kCfCommand, nullptr));
  EXPECT_TRUE(route.view.OnCmdMsg(kCompile, kCfCommand, nullptr));
  // Passes all three links and ends at the application, which has no next one.
  EXPECT_FALSE(route.view.OnCmdMsg(kNoHandler, kCfCommand, nullptr));
  EXPECT_EQ(route.calls, (std::vector<std::string>{"view interpolates", "doc saves",
                                                   "app compiles"}));

  // A question finds the handler and calls none.
  int nQuestion = 0;
  EXPECT_TRUE(route.view.OnCmdMsg(kCompile, kCfCommand, &nQuestion));
  EXPECT_FALSE(route.view.OnCmdMsg(kNoHandler, kCfCommand, &nQuestion));
  EXPECT_EQ(route.calls.size(), 3u);
}

// The popup of a menu with one item per command of the route, all enabled and unchecked.
HMENU MakePopup(const std::vector<UINT>& ids) {
  // The caller owns the menu and must destroy it.
  HMENU hMenu = CreatePopupMenu();
  for (UINT nID : ids) AppendMenuA(hMenu, MF_STRING, nID, "item");
  return hMenu;
}

std::string ItemText(HMENU hMenu, UINT nIndex) {
  // Starts empty, so a failed call gives an empty string.
  char szText[64] = "";
  GetMenuStringA(hMenu, nIndex, szText, sizeof(szText), MF_BYPOSITION);
  return szText;
}

TEST(CommandUpdate, UpdateHandlersAndHandlersAloneSetTheMenuItems) {
  struct Case {
    UINT nID;
    BOOL bSelection;
    BOOL bDisableIfNoHandler;
    bool bHandled;  // an update handler ran
    bool bEnabled;
    bool bChecked;
    const char* lpszText;
  };
  const Case cases[] = {
      {kInterpolate, FALSE, TRUE, true, false, false, "item"},  // the handler greys it
      {kInterpolate, TRUE, TRUE, true, true, false, "item"},
      {kAutoRedraw, FALSE, TRUE, true, true, true, "Auto &Redraw (on)"},  // Enable not called
      {kSave, FALSE, TRUE, false, true, false, "item"},        // a handler along the route
      {kNoHandler, FALSE, TRUE, false, false, false, "item"},  // none anywhere
      {kNoHandler, FALSE, FALSE, false, true, false, "item"},  // left as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.nID << " selection " << c.bSelection);
    Route route;
    route.view.m_bSelection = c.bSelection;
    // The item under test is at position 1. In the kSave case both items have the same ID, so only
    // a change by position leaves the first one untouched.
    HMENU hMenu = MakePopup({kSave, c.nID});
    CfCmdUI item;
    item.m_hMenu = hMenu;
    item.m_nIndex = 1;
    item.m_nID = c.nID;
    // The two kNoHandler cases differ only in the flag: with TRUE the question finds nobody and
    // the item is greyed, with FALSE it stays enabled.
    EXPECT_EQ(item.DoUpdate(&route.view, c.bDisableIfNoHandler) != FALSE, c.bHandled);
    UINT nState = GetMenuState(hMenu, 1, MF_BYPOSITION);
    EXPECT_EQ((nState & MF_GRAYED) == 0, c.bEnabled);
    EXPECT_EQ((nState & MF_CHECKED) != 0, c.bChecked);
    EXPECT_EQ(ItemText(hMenu, 1), c.lpszText);
    EXPECT_EQ(GetMenuState(hMenu, 0, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED), 0u)
        << "the other item stays as it was";
    // In the kSave case DoUpdate asks for a handler and finds the document's, which must not run.
    EXPECT_TRUE(route.calls.empty()) << "an update calls no command handler";
    // No window owns this menu, so nothing else would free it.
    DestroyMenu(hMenu);
  }
}

}  // namespace
