// The plug-in document base: the project object it belongs to, and saves that fail without
// touching the file they were to replace.
#include "host/zyrbase/zyr_plugin_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/cf_archive.h"
#include "platform/afx/cf_archive_exception.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/testing/temp_dir.h"

namespace {

using Texts = std::vector<std::string>;

// Writes "new contents" and then, as told, goes on, refuses with badIndex, or abandons.
class CStoringDoc : public CZyrPluginDoc {
 public:
  enum Ending { kComplete, kThrow, kAbandon };

  void Serialize(CfArchive& ar) override {
    CZyrPluginDoc::Serialize(ar);
    // The bytes go in before either failure, so a failing save has already stored something when
    // it ends. 12 is the text's length without its closing zero.
    ar.Write("new contents", 12);
    if (m_nEnding == kThrow) CfThrowArchiveException(CfArchiveException::badIndex);
    if (m_nEnding == kAbandon) AbandonSave();
  }

  Ending m_nEnding = kComplete;
};

class PluginDocTest : public ::testing::Test {
 protected:
  PluginDocTest() {
    // The document is a member of the fixture, not a heap object, so it must not delete itself.
    m_doc.m_bAutoDelete = FALSE;
    m_dir.Write("a.pal", std::string("old contents"));
  }
  std::string Target() const {
    std::string name = m_dir.At("a.pal");
    // One spelling, with backslashes, serves both the save and the message expected to quote it.
    for (char& c : name) {
      if (c == '/') c = '\\';
    }
    return name;
  }

  RecordingApp m_app;
  TempDir m_dir;
  CStoringDoc m_doc;
};

TEST_F(PluginDocTest, KeepsTheIDOfItsProjectObject) {
  EXPECT_EQ(m_doc.GetObjectID(), 0);
  m_doc.SetObjectID(2001);
  EXPECT_EQ(m_doc.GetObjectID(), 2001);
  EXPECT_TRUE(CF_CLASS(CZyrPluginDoc)->IsDerivedFrom(CF_CLASS(CfDocument)));
  // CreateObject hands back a new object that the test has to delete.
  CfObject* pCreated = CF_CLASS(CZyrPluginDoc)->CreateObject();
  ASSERT_NE(pCreated, nullptr);
  EXPECT_EQ(static_cast<CZyrPluginDoc*>(pCreated)->GetObjectID(), 0);
  delete pCreated;
}

TEST_F(PluginDocTest, ASaveReplacesTheFileOnlyWhenItIsComplete) {
  struct Case {
    CStoringDoc::Ending nEnding;
    BOOL bSaved;
    const char* lpszContents;
    Texts boxes;
  };
  // The order matters: both failing cases run while the file still holds "old contents", and the
  // complete save, which replaces it, comes last.
  const Case cases[] = {
      {CStoringDoc::kThrow,
       FALSE,
       "old contents",
       {"The file \"" + Target() + "\" holds a value out of range. The document was not saved."}},
      {CStoringDoc::kAbandon, FALSE, "old contents", {}},
      {CStoringDoc::kComplete, TRUE, "new contents", {}},
  };
  for (const Case& c : cases) {
    // The recorded boxes add up over the cases, so each case starts from none.
    m_app.m_boxes.clear();
    m_doc.m_nEnding = c.nEnding;
    m_doc.SetModifiedFlag(TRUE);
    EXPECT_EQ(m_doc.OnSaveDocument(Target().c_str()), c.bSaved) << c.nEnding;
    EXPECT_EQ(m_dir.ReadText("a.pal"), c.lpszContents) << c.nEnding;
    EXPECT_EQ(m_app.Texts(), c.boxes) << c.nEnding;
    // A failed save leaves the document modified; only the complete one clears the flag set above.
    EXPECT_EQ(m_doc.IsModified(), !c.bSaved);
    // The one entry is a.pal itself.
    EXPECT_EQ(CountEntries(m_dir.path()), 1u) << "a temporary file was left";
  }
  // After an abandoned save the next failure is reported again.
  m_doc.m_nEnding = CStoringDoc::kAbandon;
  // This save has to use up the abandon flag; if it stayed set, the failure below would pass
  // without a box.
  m_doc.OnSaveDocument(Target().c_str());
  m_doc.m_nEnding = CStoringDoc::kThrow;
  m_app.m_boxes.clear();
  EXPECT_FALSE(m_doc.OnSaveDocument(Target().c_str()));
  EXPECT_EQ(m_app.Texts().size(), 1u);
}

TEST_F(PluginDocTest, ASaveIntoAMissingFolderSaysWhy) {
  // Only the folder's name is formed here; it is not created.
  std::string target = m_dir.At("missing") + "\\a.pal";
  EXPECT_FALSE(m_doc.OnSaveDocument(target.c_str()));
  ASSERT_EQ(m_app.Texts().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so the system's own text
  // after the colon is left open.
  EXPECT_EQ(m_app.Texts()[0].rfind("The file \"" + target + "\" cannot be saved: ", 0), 0u)
      << m_app.Texts()[0];
}

}  // namespace
