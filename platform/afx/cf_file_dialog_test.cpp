#include "platform/afx/cf_file_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"

namespace {

constexpr int kFileTypeCombo = 0x470;
const char kFilter[] = "Program files (*.exe)|*.exe|All files (*.*)|*.*||";

// An empty file in the temporary directory, removed at the end.
class TempFile {
 public:
  explicit TempFile(const char* lpszName) {
    char szDirectory[MAX_PATH];
    GetTempPathA(MAX_PATH, szDirectory);
    m_directory = szDirectory;
    m_path = m_directory + lpszName;
    CloseHandle(CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }
  ~TempFile() { DeleteFileA(m_path.c_str()); }
  const std::string& Path() const { return m_path; }
  const std::string& Directory() const { return m_directory; }

 private:
  std::string m_directory;
  std::string m_path;
};

std::vector<std::string> ComboItems(HWND hCombo) {
  std::vector<std::string> items;
  int nCount = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < nCount; ++i) {
    char szItem[256] = "";
    SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szItem));
    items.push_back(szItem);
  }
  return items;
}

TEST(FileDialog, ReturnsThePathTypedIntoTheRealDialog) {
  RecordingApp app;
  TempFile file("zorframe-typed.exe");
  CfFileDialog dialog(TRUE, "exe", "tonepress.exe", OFN_HIDEREADONLY, kFilter);
  std::string initialName;
  std::vector<std::string> types;
  DialogScript user;
  user.WithCaption("Open")
      .Do([&](HWND hDialog) {
        initialName = ControlText(hDialog, 0x47c);
        if (initialName.empty()) initialName = ControlText(hDialog, 0x480);
        types = ComboItems(FindControl(hDialog, kFileTypeCombo));
        EXPECT_TRUE(TypeFileName(hDialog, file.Path()));
      })
      .Click(IDOK)
      .Arm();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_EQ(initialName, "tonepress.exe");
  EXPECT_EQ(types, (std::vector<std::string>{"Program files (*.exe)", "All files (*.*)"}));
  EXPECT_STREQ(dialog.GetPathName(), file.Path().c_str());
  EXPECT_STREQ(dialog.GetFileName(), "zorframe-typed.exe");
  EXPECT_TRUE(app.m_boxes.empty());
}

TEST(FileDialog, CancelAnswersIdcancelAndKeepsTheStartingName) {
  RecordingApp app;
  CfFileDialog dialog(TRUE, "exe", "huepress.exe", OFN_HIDEREADONLY, kFilter);
  DialogScript user;
  user.WithCaption("Open").Click(IDCANCEL).Arm();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_STREQ(dialog.GetPathName(), "huepress.exe");
  EXPECT_TRUE(app.m_boxes.empty());
}

}  // namespace
