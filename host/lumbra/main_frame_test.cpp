/*
 * Drives the host's main window as a user or the base library would, and checks what can be seen
 * afterwards: title, tree, status bar, message window, recorded message boxes and the saved
 * project file. A typical test opens the demo project, may select an object, then sends the window
 * a command. SendMessage returns only after the command has been handled, so answers are set up
 * before it: m_user for property sheets, m_app.m_nAnswer for message boxes. m_app.Texts() then
 * tells what the boxes said.
 */
#include "host/lumbra/main_frame.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/project_document.h"
#include "host/lumbra/testing/main_frame_fixture.h"
#include "host/zyrbase/dob_root.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/ui_driver.h"
#include "platform/afx/testing/user_input.h"

namespace {

using Texts = std::vector<std::string>;
using Items = std::vector<std::pair<int, std::string>>;  // depth and text of each item

// Lists hItem, its later siblings and all their descendants in the order the tree shows them. The
// loop walks the siblings, and the recursion takes an item's children before its next sibling:
// started at depth 0, it gives Demo 0, Beeps 1, Effects 2, Hello 3, then Tints at 1 again. A null
// hItem, as for an item without children, adds nothing.
void CollectItems(HWND hTree, HTREEITEM hItem, int nDepth, Items* pItems) {
  for (; hItem != nullptr; hItem = TreeView_GetNextSibling(hTree, hItem)) {
    char szText[256] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = szText;
    item.cchTextMax = sizeof szText;
    SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    pItems->emplace_back(nDepth, szText);
    CollectItems(hTree, TreeView_GetChild(hTree, hItem), nDepth + 1, pItems);
  }
}

using MainFrameTest = MainFrameFixture;

TEST_F(MainFrameTest, TheMessageWindowAndTheStatusBarReceiveTheTexts) {
  EXPECT_EQ(m_frame.StatusBar().GetText(), "Ready");
  ZyrAppendMessage("  Hello (Beep)\n");
  ZyrAppendMessage("Warning: no line end");
  ZyrAppendMessage(", then one\n");
  // Only a line feed ends a line, so the second and third messages join into one; each \n comes
  // back from the edit control as CR LF.
  EXPECT_EQ(WindowText(m_frame.Messages().m_hWnd),
            "  Hello (Beep)\r\nWarning: no line end, then one\r\n");
  ZyrSetStatusBarText("You are over color index 3  -  RGB (1,2,3)");
  EXPECT_EQ(m_frame.StatusBar().GetText(), "You are over color index 3  -  RGB (1,2,3)");
  EXPECT_EQ(GetParent(m_frame.MdiClient()), m_frame.m_hWnd);
  EXPECT_EQ(WindowClass(m_frame.MdiClient()), "MDIClient");
}

TEST_F(MainFrameTest, TheTreeShowsOneItemPerObjectInTreeOrder) {
  Open();
  Items items;
  CollectItems(m_frame.Tree().m_hWnd, TreeView_GetRoot(m_frame.Tree().m_hWnd), 0, &items);
  EXPECT_EQ(items, (Items{{0, "Demo"}, {1, "Beeps"}, {2, "Effects"}, {3, "Hello"}, {1, "Tints"},
                          {2, "Default"}}));
  EXPECT_EQ(WindowText(m_frame.m_hWnd), "Lumbra - demo.lpj");
  EXPECT_EQ(m_frame.Tree().GetSelectedObject(), static_cast<CDOb*>(m_document.Root()));
  Select("Demo/Beeps/Effects/Hello");
  EXPECT_EQ(m_frame.StatusBar().GetText(), "Hello (Beep), ID 1001, ID_BEEP_GREETING");
}

TEST_F(MainFrameTest, PropertiesShowTheSelectedGroupsPagesFromItsPlugin) {
  // The test program must have no dialog resource 501 of its own, or a page could be built from
  // that one and the test would not show that the plug-in's resources are used.
  ASSERT_EQ(FindResourceA(GetModuleHandleA(nullptr), "#501", RT_DIALOG), nullptr);
  Open();
  Select("Demo/Beeps");
  SheetSeen seen;
  TypeIntoSheet(m_user, "Beeps", 1082, "high", &seen);
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_PROPERTIES);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(seen.tabs, (Texts{"Tone", "Pitch"}));  // the group's page, then its info's
  EXPECT_EQ(seen.strText, "low");
  EXPECT_EQ(WindowText(m_frame.m_hWnd), "Lumbra - demo.lpj");  // the tone is no project data
  m_document.Close();  // the group keeps its tone in the profile when it goes
  EXPECT_STREQ(m_app.GetProfileString("BeepPlugin", "Tone"), "high");
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(MainFrameTest, ADoubleClickOnAFileEditsItAndAChangeMarksTheProject) {
  Open();
  Select("Demo/Beeps/Effects/Hello");
  SheetSeen seen;
  TypeIntoSheet(m_user, "Hello", 1300, "7", &seen);
  DoubleClickTree();
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(seen.tabs, Texts{"Pitch"});
  // Unlike the group's tone, a file's pitch is project data: the typed 7 puts the star in the
  // title, and saving writes Pitch=7 and takes the star away.
  EXPECT_EQ(WindowText(m_frame.m_hWnd), "Lumbra - demo.lpj *");
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_SAVE);
  EXPECT_EQ(WindowText(m_frame.m_hWnd), "Lumbra - demo.lpj");
  EXPECT_NE(m_folder.Dir().ReadText("demo.lpj").find("        Info Beep Pitch=7\r\n"),
            std::string::npos);
}

TEST_F(MainFrameTest, AProjectThatCannotBeOpenedIsReportedAndNothingChanges) {
  Open();
  const std::string strBad = WriteProject("bad.lpj", "Lumbra project\r\n");
  EXPECT_FALSE(m_frame.OpenProject(strBad));
  const std::string strWhy = strBad + "(2): expected \"Version N\"; the file ends here";
  EXPECT_EQ(m_app.Texts(), Texts{strWhy});
  EXPECT_EQ(WindowText(m_frame.Messages().m_hWnd), strWhy + "\r\n");
  EXPECT_EQ(WindowText(m_frame.m_hWnd), "Lumbra - demo.lpj");
}

TEST_F(MainFrameTest, ClosingAModifiedProjectAsksAndCancelKeepsTheWindow) {
  Open();
  // The name is set on the object itself, not through a command, and closing must still notice the
  // change.
  m_document.FindByPath("Demo")->m_strName = "Changed";
  m_app.m_nAnswer = IDCANCEL;
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_EXIT);
  EXPECT_EQ(m_app.Texts(), Texts{"Save the changes to " + m_document.Filename() + "?"});
  EXPECT_TRUE(IsWindow(m_frame.m_hWnd));
  m_app.m_nAnswer = IDYES;
  m_frame.SendMessage(WM_CLOSE);
  // The handle is cleared once the window is destroyed, so a null m_hWnd shows that the answer Yes
  // let the close go through.
  EXPECT_EQ(m_frame.m_hWnd, nullptr);
  EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj").find("Root \"Changed\"\r\n") != std::string::npos,
            true);
}

TEST_F(MainFrameTest, CompileAndRebuildAllWriteTheMessagesAndTheSummaryToTheMessageWindow) {
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_COMPILE);
  EXPECT_EQ(m_app.Texts(), Texts{"Open a project first."});
  m_folder.Dir().Write("beeps/hello.bep", "current\n");
  m_folder.Dir().Write("tints/default.tnt", "");
  Open();
  // Whatever opening the project wrote is kept as a prefix, so the comparison covers just the
  // output of the two commands.
  const std::string strBefore = WindowText(m_frame.Messages().m_hWnd);
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_COMPILE);
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_REBUILD_ALL);
  // The project has two files, so each summary adds up to 2. Compile finds both up to date;
  // Rebuild All compiles Hello again, while Default still counts as up to date.
  EXPECT_EQ(WindowText(m_frame.Messages().m_hWnd),
            strBefore + "0 compiled, 2 up to date, 0 failed\r\n"
                        "  Beep Hello compiled (compiling: 1)\r\n"
                        "1 compiled, 1 up to date, 0 failed\r\n");
  EXPECT_EQ(ZyrIsCompiling(), 0);
  // The one box is the "Open a project first." from the start; the two later commands report in
  // the message window alone.
  EXPECT_EQ(m_app.Texts().size(), 1u);
}

// While a compile waits for a compiler that never ends, the window keeps answering, and Esc
// pressed by the user ends the compiler: the compile ends with its summary line and the line
// that says it was stopped, and the compiler's part of a target is gone.
TEST_F(MainFrameTest, AHungCompileKeepsTheWindowAnsweringAndEscStopsIt) {
  // The process ID keeps the event's name apart from that of another test run at the same time.
  const std::string strName = "zyr-window-" + std::to_string(GetCurrentProcessId());
  // Turns a path with forward slashes into one on drive Z:, for example /a/b into Z:\a\b, the form
  // the compile line and the expected error text use.
  std::string strCompiler = "Z:" + std::string(ZYRBASE_TEST_COMPILER_PATH);
  for (char& c : strCompiler) {
    if (c == '/') c = '\\';
  }
  const std::string strTarget = m_folder.At("build\\ID_BEEP_GREETING");
  m_folder.Dir().Write("beeps/hello.bep", "run " + strCompiler + " zyrbase_test_compiler.exe -mode hang:" +
                                              strName + " -bin \"" + strTarget + "\"\n");
  Open();
  // Keyboard input goes to the foreground window, so the frame must be in front before Esc is
  // pressed.
  ASSERT_TRUE(BringToFront(m_frame.m_hWnd));
  const std::string strBefore = WindowText(m_frame.Messages().m_hWnd);
  // The event exists before the compile starts and is manual-reset, so a signal that comes before
  // the thread waits is not lost.
  HANDLE hStarted = CreateEventA(nullptr, TRUE, FALSE, (strName + "-started").c_str());
  ASSERT_NE(hStarted, nullptr);
  bool bAnswered = false;
  bool bTargetWhileRunning = false;
  // The user needs a thread of its own because this one stays inside SendMessage until the compile
  // ends. Without the signal within 30 seconds it gives up, and both flags stay false.
  std::thread user([&] {
    if (WaitForSingleObject(hStarted, 30000) != WAIT_OBJECT_0) return;
    DWORD_PTR nResult = 0;
    // WM_NULL does nothing, but it is answered only if the frame's thread handles sent messages
    // during the compile; a timeout of 10 seconds gives 0.
    bAnswered = SendMessageTimeoutA(m_frame.m_hWnd, WM_NULL, 0, 0, SMTO_BLOCK, 10000,
                                    &nResult) != 0;
    // Looked up before Esc is pressed: only a target that existed while the compiler ran makes its
    // absence at the end mean that it was removed.
    bTargetWhileRunning = GetFileAttributesA(strTarget.c_str()) != INVALID_FILE_ATTRIBUTES;
    PressKey(VK_ESCAPE);
  });
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_COMPILE);
  // The flags are plain bools written by the thread, so they may be read only after the join.
  user.join();
  CloseHandle(hStarted);
  EXPECT_TRUE(bAnswered);
  EXPECT_TRUE(bTargetWhileRunning);
  // The stopped file counts as failed, and Default, the project's other file, is in none of the
  // three counts.
  EXPECT_EQ(WindowText(m_frame.Messages().m_hWnd),
            strBefore + "    Error: \"" + strCompiler + "\" was stopped\r\n"
                        "0 compiled, 0 up to date, 1 failed\r\n"
                        "The compile was stopped before it finished.\r\n");
  EXPECT_EQ(GetFileAttributesA(strTarget.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ZyrIsCompiling(), 0);
}

}  // namespace
