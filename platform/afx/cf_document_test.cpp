/*
 * Drives a probe document through saving, opening and the question about unsaved changes, using
 * real files in a temporary folder. The tests set m_data and the modified flag, make one call, and
 * then compare three things: the bytes on disk, the flag, and the message boxes that the
 * RecordingApp collected in m_boxes. The app object therefore has to exist before the document
 * call that may show a box.
 */
#include "platform/afx/cf_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/test_editor/probe_editor.h"
#include "platform/afx/testing/recording_app.h"

namespace {

using Names = std::vector<std::string>;

// The file of a probe document holding bytes.
std::string FileOf(const std::string& bytes) {
  // The count comes first as four raw bytes, lowest byte first on Windows: "hello" gives 05 00 00
  // 00 and then its five letters.
  UINT nLength = static_cast<UINT>(bytes.size());
  return std::string(reinterpret_cast<const char*>(&nLength), 4) + bytes;
}

// A document of its own, not deleted by the library.
struct LooseDoc : CProbeDoc {
  // The tests keep these documents on the stack, so one that deleted itself on closing would free
  // memory that was never allocated with new.
  LooseDoc() { m_bAutoDelete = FALSE; }
};

TEST(Document, SavesThroughTheArchiveIntoANewFileThatReplacesTheOld) {
  RecordingApp app;
  TempFolder folder;
  std::string path = folder.File("a.prb");
  TempFolder::Write(path, "old contents");
  LooseDoc doc;
  doc.m_data = "hello";
  // Set beforehand so that the check for an unmodified document below proves that the save cleared
  // the flag.
  doc.SetModifiedFlag();
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  EXPECT_EQ(TempFolder::Read(path), FileOf("hello"));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(folder.Names(), Names{"a.prb"}) << "no temporary file is left";
  EXPECT_TRUE(app.m_boxes.empty());
}

TEST(Document, AFailedSaveLeavesTheOldFileWholeAndSaysWhy) {
  RecordingApp app;
  TempFolder folder;
  std::string path = folder.File("a.prb");
  TempFolder::Write(path, FileOf("kept"));
  LooseDoc doc;
  doc.m_data = "lost";
  doc.SetModifiedFlag();

  doc.m_nFailWhileStoring = 2;  // the archive exception after part of the data
  EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
  EXPECT_EQ(TempFolder::Read(path), FileOf("kept"));
  EXPECT_TRUE(doc.IsModified());
  // The partly written new file must be gone as well, not only the old one kept.
  EXPECT_EQ(folder.Names(), Names{"a.prb"});

  // Switches the forced failure off, so that the second save can fail only because of its folder.
  doc.m_nFailWhileStoring = -1;
  std::string nowhere = folder.File("missing\\a.prb");  // a folder that does not exist
  EXPECT_FALSE(doc.OnSaveDocument(nowhere.c_str()));
  EXPECT_EQ(TempFolder::Read(nowhere), "(missing)");

  ASSERT_EQ(app.m_boxes.size(), 2u);
  EXPECT_EQ(app.m_boxes[0].text,
            "The file \"" + path + "\" holds a value out of range. The document was not saved.");
  // rfind with position 0 tests for a prefix. The text after the colon is left open and only
  // printed on failure, because it is the system's reason and depends on the language of Windows.
  EXPECT_EQ(app.m_boxes[1].text.rfind("The file \"" + nowhere +
                                          "\" cannot be saved: no new file can be made in its "
                                          "folder: ",
                                      0),
            0u)
      << app.m_boxes[1].text;
}

TEST(Document, AReadOnlyFileIsNotReplacedAndTheMessageSaysItIsReadOnly) {
  RecordingApp app;
  TempFolder folder;
  std::string path = folder.File("a.prb");
  TempFolder::Write(path, FileOf("kept"));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  LooseDoc doc;
  doc.m_data = "lost";
  doc.SetModifiedFlag();
  EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(app.m_boxes.size(), 1u);
  EXPECT_EQ(app.m_boxes[0].text,
            "The file \"" + path + "\" cannot be saved: the file is read-only.");
  // The save must not have cleared the attribute to get its way.
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // Windows refuses to delete a read-only file, so the attribute has to go before the folder can
  // be cleared away.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(TempFolder::Read(path), FileOf("kept"));
  EXPECT_EQ(folder.Names(), Names{"a.prb"});
}

TEST(Document, OpensThroughTheArchiveAndRefusesWhatSerializeRefuses) {
  TempFolder folder;
  struct Case {
    const char* lpszName;
    std::string bytes;  // "(none)": no file
    bool bOpened;
    std::string data;
    std::string message;  // after the path
  };
  // short.prb keeps 7 of its 11 bytes: the count says 7, but only "pal" follows, so reading runs
  // out of data. huge.prb has a count of 65535 and nothing after it, yet the expected message is
  // about the range, so the count must be refused before its data is read. Its length is given
  // explicitly because the literal contains NUL bytes. For none.prb the message is just the
  // beginning, as the reason follows it.
  const Case cases[] = {
      {"good.prb", FileOf("palette"), true, "palette", ""},
      {"empty.prb", FileOf(""), true, "", ""},
      {"short.prb", FileOf("palette").substr(0, 7), false, "",
       "\" ends before all of its data could be read. The document was not opened."},
      {"huge.prb", std::string("\xff\xff\x00\x00", 4), false, "",
       "\" holds a value out of range. The document was not opened."},
      {"none.prb", "(none)", false, "", "\" cannot be opened: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszName);
    // A new application object for each case starts with no recorded boxes, so the counts below
    // belong to this case alone.
    RecordingApp app;
    std::string path = folder.File(c.lpszName);
    if (c.bytes != "(none)") TempFolder::Write(path, c.bytes);
    LooseDoc doc;
    // Content that a successful load has to replace; empty.prb shows that it goes even when the
    // file brings no data.
    doc.m_data = "before";
    EXPECT_EQ(doc.OnOpenDocument(path.c_str()) != FALSE, c.bOpened);
    EXPECT_FALSE(doc.IsModified());
    if (c.bOpened) {
      EXPECT_EQ(doc.m_data, c.data);
      EXPECT_TRUE(app.m_boxes.empty());
    } else {
      ASSERT_EQ(app.m_boxes.size(), 1u);
      EXPECT_EQ(app.m_boxes[0].text.rfind("The file \"" + path + c.message, 0), 0u)
          << app.m_boxes[0].text;
    }
  }
}

TEST(Document, AskedToSaveItsChangesItDoesWhatTheAnswerSays) {
  TempFolder folder;
  std::string path = folder.File("a.prb");
  struct Case {
    int nAnswer;
    BOOL bGoOn;
    std::string file;
  };
  // "(missing)" stands for no file at the path: after Cancel and No nothing may have been written,
  // and only Yes leaves a file.
  const Case cases[] = {
      {IDCANCEL, FALSE, "(missing)"},
      {IDNO, TRUE, "(missing)"},
      {IDYES, TRUE, FileOf("changed")},
  };
  for (const Case& c : cases) {
    RecordingApp app;
    app.m_nAnswer = c.nAnswer;
    LooseDoc doc;
    doc.SetPathName(path.c_str());
    EXPECT_STREQ(doc.GetTitle(), "a.prb");
    EXPECT_TRUE(doc.SaveModified()) << "nothing to ask while unmodified";
    doc.m_data = "changed";
    doc.SetModifiedFlag();
    EXPECT_EQ(doc.SaveModified(), c.bGoOn);
    // A single box also proves that the earlier call, on the unmodified document, asked nothing.
    ASSERT_EQ(app.m_boxes.size(), 1u);
    EXPECT_EQ(app.m_boxes[0].text, "Save the changes to \"" + path + "\"?");
    EXPECT_EQ(app.m_boxes[0].nType, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(TempFolder::Read(path), c.file);
    // Removes what a Yes has written, so that the cases do not depend on their order; where no
    // file was written the call just fails.
    DeleteFileA(path.c_str());
  }
}

}  // namespace
