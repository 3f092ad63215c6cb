// The sound settings of tree objects in the real plug-in: their page in the object's sheet
// (own and effective values, OK, Cancel, a refused non-integer), their archive and copy.
#include "plugins/toneboard/dob_info_sound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/zyrbase/archive_buffer.h"
#include "host/zyrbase/core/keyed_integers.h"
#include "host/zyrbase/dob_root.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/ui_driver.h"
#include "plugins/common/testing/page_controls.h"
#include "plugins/common/testing/plugins_fixture.h"
#include "plugins/toneboard/dlg_page_dob_info_sound.h"
#include "plugins/toneboard/resource.h"

namespace {

using Texts = std::vector<std::string>;
using zyrbase::KeyedInteger;
using zyrbase::KeyedIntegerBuffer;

// A project tree: root, sound group, file, each group and file with sound settings of its own.
class SoundSettingsTest : public PluginsTest {
 protected:
  void SetUp() override {
    PluginsTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure is asked
    // for before objects are made.
    if (HasFatalFailure()) return;
    m_pRoot = std::make_unique<CDObRoot>();
    m_pGroup = NewObject<CDOb>("CDObGroupSound").release();
    m_pFile = NewObject<CDOb>("CDObFileSound").release();
    // The names become the captions of the property sheets, by which the scripts below find them.
    m_pGroup->m_strName = "Sounds";
    m_pFile->m_strName = "hello";
    m_pRoot->AddChild(m_pGroup);
    m_pGroup->AddChild(m_pFile);
    // Between them the two objects set all but the fade-out time: the file's effective values are
    // its own 4, then 100 and 10 from the group, and -1 for the fade-out, which neither sets.
    m_pGroup->SetInfo(NewSettings({-1, 100, 10, -1}).release());
    m_pFile->SetInfo(NewSettings({4, -1, -1, -1}).release());
  }
  void TearDown() override { m_pRoot.reset(); }

  // compression rate, stream limit, audibility level, fade-out time
  static std::unique_ptr<CDObInfoSound> NewSettings(const toneboard::SoundSettings& own) {
    auto pInfo = NewObject<CDObInfoSound>("CDObInfoSound");
    pInfo->m_nCompressionRate = own.compression_rate;
    pInfo->m_nStreamLimit = own.stream_limit;
    pInfo->m_nAudibilityLimit = own.audibility_limit;
    pInfo->m_nFadeOutTime = own.fade_out_time;
    return pInfo;
  }
  static toneboard::SoundSettings Own(const CDObInfo* pInfo) {
    // The cast is unchecked, so the argument must be a CDObInfoSound. The braces follow the member
    // order of SoundSettings: compression, stream, audibility, fade-out.
    const CDObInfoSound* pSound = static_cast<const CDObInfoSound*>(pInfo);
    return {pSound->m_nCompressionRate, pSound->m_nStreamLimit, pSound->m_nAudibilityLimit,
            pSound->m_nFadeOutTime};
  }
  CDObInfoSound* FileSettings() { return static_cast<CDObInfoSound*>(m_pFile->m_pInfo); }

  std::unique_ptr<CDObRoot> m_pRoot;
  CDOb* m_pGroup = nullptr;  // owned by the tree
  CDOb* m_pFile = nullptr;
};

TEST_F(SoundSettingsTest, ThePageShowsOwnAndEffectiveValuesAndOkTakesTheOwnOnes) {
  Texts tabs, controls, expected;
  // EditProperties runs the sheet modally and returns when it is closed, so the script is armed
  // beforehand and acts while the call is in progress.
  DialogScript user;
  user.WithCaption("hello")
      .Do([&](HWND hSheet) {
        // The texts are gathered while the sheet exists and compared after it has closed, when its
        // windows are gone.
        tabs = SheetTabTitles(hSheet);
        HWND hPage = ActivePage(hSheet);
        controls = DescribeControls(hPage);
        // From top to bottom the editable fields show the file's own 4, -1, -1, -1, and the
        // disabled ones beside them the effective 4, 10, -1, 100.
        expected =
            DescribeLayout(hPage, {{-1, "group box", "Compression", 7, 4, 199, 28},
                                  {-1, "text", "Desired audio compression rate:", 13, 15, 102, 11},
                                  {-1, "text", "1:", 119, 15, 8, 8},
                                  {1210, "edit scrolling", "4", 127, 12, 19, 14},
                                  {-1, "text", "1:", 152, 15, 8, 8},
                                  {1211, "edit scrolling disabled", "4", 159, 12, 20, 14},
                                  {-1, "group box", "Sound clipping", 7, 37, 199, 44},
                                  {-1, "text", "Audibility level:", 17, 49, 47, 8},
                                  {1206, "edit scrolling", "-1", 65, 47, 30, 14},
                                  {1208, "edit scrolling disabled", "10", 96, 47, 30, 14},
                                  {-1, "text", "% of max. volume", 129, 50, 56, 8},
                                  {-1, "text", "Fade-out time:", 17, 65, 46, 8},
                                  {1207, "edit scrolling", "-1", 65, 62, 30, 14},
                                  {1209, "edit scrolling disabled", "-1", 96, 62, 30, 14},
                                  {-1, "text", "msec", 129, 65, 18, 8},
                                  {-1, "group box", "Streamed sounds", 7, 86, 199, 28},
                                  {-1, "text", "Stream sounds above", 13, 97, 71, 11},
                                  {1175, "edit scrolling", "-1", 85, 94, 28, 14},
                                  {1176, "edit scrolling disabled", "100", 116, 94, 28, 14},
                                  {-1, "text", "KByte", 146, 97, 24, 11}});
      })
      .SetText(IDC_OWN_AUDIBILITY_LIMIT, "55")
      .SetText(IDC_OWN_COMPRESSION_RATE, "-1")
      .SetText(IDC_EFFECTIVE_STREAM_LIMIT, "999")  // shown only: not read back
      .PressSheetButton(PSBTN_OK)
      .Arm();
  EXPECT_EQ(m_pFile->EditProperties(), IDOK);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_EQ(tabs, Texts{"Sound"});
  EXPECT_EQ(controls, expected);
  // The compression went from 4 to -1 and the audibility from -1 to 55; the 999 typed into a
  // display field reached neither the file's stream limit nor the group's.
  EXPECT_EQ(Own(m_pFile->m_pInfo), (toneboard::SoundSettings{-1, -1, 55, -1}));
  EXPECT_EQ(Own(m_pGroup->m_pInfo), (toneboard::SoundSettings{-1, 100, 10, -1}));

  // The next sheet computes the effective values again.
  Texts effective;
  DialogScript again;
  again.WithCaption("hello")
      .Do([&](HWND hSheet) {
        for (int nID : {IDC_EFFECTIVE_COMPRESSION_RATE, IDC_EFFECTIVE_STREAM_LIMIT,
                        IDC_EFFECTIVE_AUDIBILITY_LIMIT, IDC_EFFECTIVE_FADE_OUT_TIME}) {
          effective.push_back(ControlText(hSheet, nID));
        }
      })
      .PressSheetButton(PSBTN_CANCEL)
      .Arm();
  EXPECT_EQ(m_pFile->EditProperties(), IDCANCEL);
  // Compression is -1 now that the file gave up its 4 and the group has none; 100 is still the
  // group's, while the file's new 55 hides the group's 10.
  EXPECT_EQ(effective, (Texts{"-1", "100", "55", "-1"}));
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(SoundSettingsTest, ANonIntegerRefusesOkAndThePageStaysOpen) {
  bool bStillOpen = false;
  bool bFocusOnField = false;
  DialogScript user;
  user.WithCaption("hello")
      .SetText(IDC_OWN_FADE_OUT_TIME, "1.5")
      .PressSheetButton(PSBTN_OK)
      .Do([&](HWND hSheet) {
        // The refused OK must leave the user where the bad text is: the sheet visible, the field's
        // page active, the focus in the field.
        bStillOpen = IsWindowVisible(hSheet) &&
                     ActivePage(hSheet) == GetParent(FindControl(hSheet, IDC_OWN_FADE_OUT_TIME));
        bFocusOnField = GetFocus() == FindControl(hSheet, IDC_OWN_FADE_OUT_TIME);
      })
      .SetText(IDC_OWN_FADE_OUT_TIME, "250")
      .PressSheetButton(PSBTN_OK)
      .Arm();
  EXPECT_EQ(m_pFile->EditProperties(), IDOK);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_TRUE(bStillOpen);
  EXPECT_TRUE(bFocusOnField);
  // One box only: the second OK, with 250 in the field, passed without complaint.
  EXPECT_EQ(m_app.Texts(), Texts{"Please enter an integer."});
  EXPECT_EQ(Own(m_pFile->m_pInfo), (toneboard::SoundSettings{4, -1, -1, 250}));
}

TEST_F(SoundSettingsTest, CancelKeepsTheValues) {
  // ShowPage counts from 0, so 2 is the third page. A property sheet creates a page when it is
  // first shown, so its fields cannot be filled in before that.
  DialogScript user;
  user.WithCaption("Sounds")
      .Do(ShowPage(2))
      .SetText(IDC_OWN_STREAM_LIMIT, "7")
      .SetText(IDC_OWN_AUDIBILITY_LIMIT, "x")  // not even checked
      .PressSheetButton(PSBTN_CANCEL)
      .Arm();
  // The group's sheet: About and Compiler, then the page of its settings.
  EXPECT_EQ(m_pGroup->EditProperties(), IDCANCEL);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_EQ(Own(m_pGroup->m_pInfo), (toneboard::SoundSettings{-1, 100, 10, -1}));
  // No box means that the "x" did not go through the integer check.
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(SoundSettingsTest, TheArchiveHoldsTheFourValuesInItsOrder) {
  CArchiveBuffer storing;
  // Gives the fade-out time a value of its own, so that it cannot be mistaken for one of the unset
  // ones.
  FileSettings()->m_nFadeOutTime = 300;
  FileSettings()->SerializeInfo(storing);
  // The archive's order is not that of SoundSettings: the stream limit comes last here and second
  // there. Unset values are written as -1, not left out.
  EXPECT_EQ(storing.Buffer().integers(), (std::vector<KeyedInteger>{{"CompressionRate", 4},
                                                                    {"AudibilityLimit", -1},
                                                                    {"FadeOutTime", 300},
                                                                    {"StreamLimit", -1}}));

  // Version 24, the lowest to carry the settings, makes the load read them; the fresh object below
  // shows that the values come from the archive alone.
  KeyedIntegerBuffer stored = KeyedIntegerBuffer::ForLoading(24, storing.Buffer().integers());
  CArchiveBuffer loading(&stored);
  auto pLoaded = NewObject<CDObInfo>("CDObInfoSound");
  pLoaded->SerializeInfo(loading);
  EXPECT_EQ(Own(pLoaded.get()), (toneboard::SoundSettings{4, -1, -1, 300}));
  EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_F(SoundSettingsTest, AnOlderArchiveHasNoSettingsAndAnIncompleteOneChangesNone) {
  const std::vector<KeyedInteger> integers = {
      {"CompressionRate", 2}, {"AudibilityLimit", 3}, {"FadeOutTime", 5}, {"StreamLimit", 7}};
  // One version below 24, the settings are not looked for, even though the keys are there. The
  // four integers still remaining afterwards show that nothing was read.
  KeyedIntegerBuffer older = KeyedIntegerBuffer::ForLoading(23, integers);
  CArchiveBuffer olderArchive(&older);
  auto pInfo = NewObject<CDObInfo>("CDObInfoSound");
  pInfo->SerializeInfo(olderArchive);
  EXPECT_EQ(Own(pInfo.get()), (toneboard::SoundSettings{-1, -1, -1, -1}));
  EXPECT_EQ(olderArchive.RemainingCount(), 4);
  EXPECT_TRUE(m_host.m_messages.empty());
  EXPECT_STREQ(olderArchive.ErrorText(), "");

  // Only the first two of the four values are present. The 2 and the 3 are there to be read, yet
  // neither may land in the object.
  KeyedIntegerBuffer cut = KeyedIntegerBuffer::ForLoading(24, {integers[0], integers[1]});
  CArchiveBuffer cutArchive(&cut);
  pInfo->SerializeInfo(cutArchive);
  EXPECT_EQ(Own(pInfo.get()), (toneboard::SoundSettings{-1, -1, -1, -1}));
  // The failure is the archive's, which the host reports with the project file and line.
  EXPECT_STREQ(cutArchive.ErrorText(), "incomplete sound settings (CompressionRate, "
                                       "AudibilityLimit, FadeOutTime, StreamLimit)");
  EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_F(SoundSettingsTest, CopyTakesTheOwnValuesAndTheTypeNameIsSound) {
  auto pCopy = NewObject<CDObInfo>("CDObInfoSound");
  EXPECT_EQ(pCopy->CopyFrom(m_pGroup->m_pInfo), 0);
  // The unset values arrive as -1: the copy takes what the group itself sets, not what is in force
  // there.
  EXPECT_EQ(Own(pCopy.get()), (toneboard::SoundSettings{-1, 100, 10, -1}));
  EXPECT_STREQ(pCopy->GetInfoTypeName(), "Sound");
}

}  // namespace
