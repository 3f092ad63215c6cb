// Editing the project in the window: new project, Add Group, Add File, Remove, Rename, and the
// saved project file each leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/testing/main_frame_fixture.h"
#include "host/zyrbase/dob.h"
#include "platform/afx/testing/ui_driver.h"

namespace {

using Texts = std::vector<std::string>;

constexpr int kFileTypeCombo = 0x470;  // the file dialog's list of file types

Texts ComboItems(HWND hCombo) {
  Texts items;
  const int nCount = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < nCount; ++i) {
    char szText[256] = "";
    SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szText));
    items.push_back(szText);
  }
  return items;
}

class ProjectEditTest : public MainFrameFixture {
 protected:
  // Ends the label editing the tree is in with strName typed, as Enter does.
  void TypeLabel(const std::string& strName) {
    HWND hTree = m_frame.Tree().m_hWnd;
    HWND hEdit = TreeView_GetEditControl(hTree);
    ASSERT_NE(hEdit, nullptr);
    SetWindowTextA(hEdit, strName.c_str());
    TreeView_EndEditLabelNow(hTree, FALSE);
  }

  // Arms user for the file dialog: notes its file types, picks strPath with OK.
  static void PickInFileDialog(DialogScript& user, const std::string& strPath, Texts* pTypes) {
    user.WithControl(kFileTypeCombo)
        .Do([strPath, pTypes](HWND hDialog) {
          *pTypes = ComboItems(FindControl(hDialog, kFileTypeCombo));
          EXPECT_TRUE(TypeFileName(hDialog, strPath));
        })
        .Click(IDOK)
        .Arm();
  }

  std::string Caption() const { return WindowText(m_frame.m_hWnd); }
};

TEST_F(ProjectEditTest, NewProjectAsksWhereAndWritesAnEmptyProject) {
  Texts types;
  PickInFileDialog(m_user, m_folder.At("fresh.lpj"), &types);
  Command(ID_LUMBRA_NEW_PROJECT);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(types, (Texts{"Lumbra projects (*.lpj)", "All files (*.*)"}));
  EXPECT_EQ(m_folder.Dir().ReadText("fresh.lpj"),
            "Lumbra project\r\nVersion 24\r\nOutput \"build\"\r\nRoot \"fresh\"\r\n");
  EXPECT_EQ(Caption(), "Lumbra - fresh.lpj");
  EXPECT_EQ(m_frame.Tree().GetSelectedObject(), m_document.FindByPath("fresh"));
}

TEST_F(ProjectEditTest, AddGroupMakesAGroupOfTheTypeWithANewIdAndTheUserNamesIt) {
  Open();
  Command(ID_LUMBRA_ADD_GROUP_FIRST + 1);  // Tint: the plug-ins in the order of their files
  EXPECT_EQ(Caption(), "Lumbra - demo.lpj *");
  EXPECT_NE(m_document.FindByPath("Demo/Tints 2"), nullptr);
  TypeLabel("Colours");
  CDOb* pGroup = m_document.FindByPath("Demo/Colours");
  ASSERT_NE(pGroup, nullptr);
  EXPECT_EQ(pGroup->GetID(), 3000);
  EXPECT_STREQ(pGroup->GetFileTypeName(), "Tint");
  // A name another child has is refused, and the group keeps its own.
  Command(ID_LUMBRA_RENAME);
  TypeLabel("Beeps");
  EXPECT_EQ(m_app.Texts(), Texts{"\"Beeps\" is already in \"Demo\""});
  EXPECT_STREQ(pGroup->m_strName, "Colours");
  Command(ID_LUMBRA_SAVE);
  EXPECT_EQ(Caption(), "Lumbra - demo.lpj");
  EXPECT_NE(SavedProject().find("\r\n  Group Tint \"Colours\" ID=3000\r\n"), std::string::npos);
}

TEST_F(ProjectEditTest, AddFileTakesAFileOfTheGroupsTypeFromTheFileDialog) {
  Open();
  m_folder.Dir().Write("tints/there.tnt", "123456");
  Select("Demo/Tints/Default");  // a file: the new one joins its parent
  Texts types;
  PickInFileDialog(m_user, m_folder.At("tints\\there.tnt"), &types);
  Command(ID_LUMBRA_ADD_FILE);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(types, Texts{"Tint files (*.tnt)"});
  CDOb* pFile = m_document.FindByPath("Demo/Tints/there");
  ASSERT_NE(pFile, nullptr);
  EXPECT_EQ(pFile->GetID(), 2002);
  EXPECT_EQ(m_frame.Tree().GetSelectedObject(), pFile);
  EXPECT_EQ(m_folder.Dir().ReadText("tints/there.tnt"), "123456");  // an existing file stays
  Command(ID_LUMBRA_SAVE);
  EXPECT_NE(SavedProject().find("    File Tint \"there\" ID=2002 IDName=\"ID_TINT_THERE\""
                                " Source=\"tints\\there.tnt\"\r\n"),
            std::string::npos);
  // A file that is not there yet is made by the type.
  Select("Demo/Tints");
  DialogScript user;
  PickInFileDialog(user, m_folder.At("tints\\new.tnt"), &types);
  Command(ID_LUMBRA_ADD_FILE);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  ASSERT_NE(m_document.FindByPath("Demo/Tints/new"), nullptr);
  EXPECT_EQ(m_document.FindByPath("Demo/Tints/new")->GetID(), 2003);
  EXPECT_EQ(m_folder.Dir().ReadText("tints/new.tnt"), "000000");
  // Without a group selected, nothing is asked.
  Select("Demo");
  Command(ID_LUMBRA_ADD_FILE);
  EXPECT_EQ(m_app.Texts(), Texts{"Select a group or a folder of the project tree first."});
}

TEST_F(ProjectEditTest, RemoveAsksFirstAndNoKeepsTheObject) {
  Open();
  Select("Demo/Beeps/Effects");
  m_app.m_nAnswer = IDNO;
  Command(ID_LUMBRA_REMOVE);
  EXPECT_EQ(m_app.Texts(),
            Texts{"Remove \"Effects\" from the project? Its files stay where they are."});
  EXPECT_NE(m_document.FindByPath("Demo/Beeps/Effects/Hello"), nullptr);
  m_app.m_nAnswer = IDYES;
  Command(ID_LUMBRA_REMOVE);
  EXPECT_EQ(m_document.FindByPath("Demo/Beeps/Effects"), nullptr);
  EXPECT_EQ(m_frame.Tree().GetSelectedObject(), m_document.FindByPath("Demo/Beeps"));
  EXPECT_EQ(Caption(), "Lumbra - demo.lpj *");
  Command(ID_LUMBRA_SAVE);
  EXPECT_EQ(SavedProject().find("Effects"), std::string::npos);
  Select("Demo");
  Command(ID_LUMBRA_REMOVE);
  EXPECT_EQ(m_app.Texts().back(), "the project's root cannot be removed");
  EXPECT_NE(m_document.Root(), nullptr);
}

TEST_F(ProjectEditTest, RemovingAFileCloseItsEditorAndClosingTheWindowAsksForTheProject) {
  m_folder.Dir().Write("tints/default.tnt", "FF8000");
  Open();
  Select("Demo/Tints/Default");
  DoubleClickTree();
  ASSERT_EQ(m_frame.Editors().Documents().size(), 1u);
  m_app.m_nAnswer = IDYES;
  Select("Demo/Tints");
  Command(ID_LUMBRA_REMOVE);
  EXPECT_TRUE(m_frame.Editors().Documents().empty());
  m_app.m_nAnswer = IDNO;  // do not save the project
  Command(ID_LUMBRA_EXIT);
  EXPECT_EQ(m_app.Texts().back(), "Save the changes to " + m_folder.At("demo.lpj") + "?");
  EXPECT_EQ(m_frame.m_hWnd, nullptr);
  EXPECT_EQ(SavedProject(), Lines(DemoLines()));
}

}  // namespace
