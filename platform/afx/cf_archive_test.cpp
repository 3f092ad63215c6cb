/*
 * Drives CfArchive through real files in a temporary folder: storing, loading, refused opens,
 * abandoned stores and a store whose folder is missing. A store becomes the named file only when
 * Close succeeds, so the archive tests read the disk around Close and Abort to tell the two states
 * apart. CauseOf turns a thrown CfArchiveException into its cause number, so that one expectation
 * covers both the throw and its reason. The last test needs no file: it compares the exception's
 * sentences cause by cause.
 */
#include "platform/afx/cf_archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/cf_archive_exception.h"
#include "platform/afx/test_editor/probe_editor.h"
#include "platform/fs/win32_error.h"

namespace {

// The cause of the exception that action throws; -1 when it throws none.
template <typename Action>
int CauseOf(Action action) {
  // Only CfArchiveException is caught; an exception of another type passes through and fails the
  // test.
  try {
    action();
  } catch (const CfArchiveException& e) {
    return e.m_cause;
  }
  // The causes start at 0, so -1 cannot be mistaken for one of them, not even for none.
  return -1;
}

TEST(Archive, WritesAFileAndReadsItBackRefusingAShortRead) {
  TempFolder folder;
  std::string path = folder.File("data.bin");
  {
    CfArchive ar;
    ASSERT_TRUE(ar.Open(path.c_str(), CfArchive::store));
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_STREQ(ar.GetFileName(), path.c_str());
    ar.Write("CMAP", 4);
    // The length is given because the second byte is zero: 4 + 2 = 6 bytes go out, and the
    // comparison after Close counts six as well.
    ar.Write("\x01\x00", 2);
    // The refused read must not spoil the store: Close still succeeds and the file holds exactly
    // the six bytes written.
    EXPECT_EQ(CauseOf([&] {
                char c;
                ar.Read(&c, 1);
              }),
              CfArchiveException::writeOnly);
    ar.Close();
  }
  EXPECT_EQ(TempFolder::Read(path), std::string("CMAP\x01\x00", 6));

  CfArchive ar;
  ASSERT_TRUE(ar.Open(path.c_str(), CfArchive::load));
  EXPECT_TRUE(ar.IsLoading());
  char tag[4];
  ar.Read(tag, 4);
  EXPECT_EQ(std::string(tag, 4), "CMAP");
  // After the tag 6 - 4 = 2 bytes are left, so asking for 4 throws, yet the first two places have
  // been filled by then.
  char rest[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(CauseOf([&] { ar.Read(rest, 4); }), CfArchiveException::endOfFile);
  EXPECT_EQ(std::string(rest, 2), std::string("\x01\x00", 2)) << "what was there was read";
  EXPECT_EQ(CauseOf([&] { ar.Write("x", 1); }), CfArchiveException::readOnly);
  EXPECT_EQ(CauseOf([&] { ar.Close(); }), -1);
}

TEST(Archive, ASecondOpenAndAMissingFileAreRefused) {
  TempFolder folder;
  CfArchive ar;
  EXPECT_FALSE(ar.Open(folder.File("missing.bin").c_str(), CfArchive::load));
  // Read straight after the failed Open, because a later system call may replace the thread's last
  // error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // An archive whose Open failed can be opened again; one that is open refuses a second file and
  // keeps its first.
  ASSERT_TRUE(ar.Open(folder.File("new.bin").c_str(), CfArchive::store));
  EXPECT_FALSE(ar.Open(folder.File("other.bin").c_str(), CfArchive::store));
  ar.Abort();
  EXPECT_EQ(TempFolder::Read(folder.File("new.bin")), "(missing)") << "nothing was stored";
}

TEST(Archive, AStoreBecomesTheFileOnlyAtCloseAndAFailureLeavesItAsItWas) {
  TempFolder folder;
  std::string path = folder.File("data.bin");
  TempFolder::Write(path, "old");
  {
    CfArchive ar;
    ASSERT_TRUE(ar.Open(path.c_str(), CfArchive::store));
    ar.Write("new", 3);
    EXPECT_EQ(TempFolder::Read(path), "old");
    ar.Abort();
  }
  EXPECT_EQ(TempFolder::Read(path), "old") << "an abandoned store changes nothing";

  std::string nowhere = folder.File("missing\\data.bin");
  CfArchive ar;
  // Opening for store succeeds although the folder is missing; the error comes out only at Close,
  // as generic with the system's text.
  ASSERT_TRUE(ar.Open(nowhere.c_str(), CfArchive::store));
  ar.Write("new", 3);
  try {
    ar.Close();
    ADD_FAILURE() << "a store into a missing folder was closed";
  } catch (const CfArchiveException& e) {
    EXPECT_EQ(e.m_cause, CfArchiveException::generic);
    EXPECT_STREQ(e.m_strFileName, nowhere.c_str());
    EXPECT_STREQ(e.m_strDetail, fs::Win32ErrorText(ERROR_PATH_NOT_FOUND).c_str());
  }
  EXPECT_EQ(ar.GetWriteStep(), fs::WriteStep::Create);
  // The failed store leaves no stray file behind: the folder holds just the one written at the
  // start.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"data.bin"});
}

TEST(ArchiveException, SaysWhatWentWrongWithWhichFile) {
  struct Case {
    int nCause;
    const char* lpszMessage;
  };
  const Case cases[] = {
      {CfArchiveException::none, "The file \"a.pal\" could not be processed."},
      {CfArchiveException::generic, "The file \"a.pal\" could not be read or written: Disk full."},
      {CfArchiveException::readOnly,
       "The file \"a.pal\" was opened for reading and cannot be "
       "written."},
      {CfArchiveException::endOfFile,
       "The file \"a.pal\" ends before all of its data could be "
       "read."},
      {CfArchiveException::writeOnly,
       "The file \"a.pal\" was opened for writing and cannot be "
       "read."},
      {CfArchiveException::badIndex, "The file \"a.pal\" holds a value out of range."},
      {CfArchiveException::badClass, "The file \"a.pal\" holds an object of an unexpected kind."},
      {CfArchiveException::badSchema,
       "The file \"a.pal\" has a format version this program does "
       "not know."},
  };
  for (const Case& c : cases) {
    // The detail is passed for each cause, but only the sentence for generic quotes it.
    CfArchiveException e(c.nCause, "a.pal", "Disk full.");
    EXPECT_STREQ(e.GetErrorMessage(), c.lpszMessage);
  }
  // Thrown without a file, it names the one its catcher gives.
  EXPECT_EQ(CauseOf([] { CfThrowArchiveException(CfArchiveException::badIndex); }), 5);
  EXPECT_STREQ(CfArchiveException(CfArchiveException::badIndex).GetErrorMessage("b.pal"),
               "The file \"b.pal\" holds a value out of range.");
  EXPECT_STREQ(CfArchiveException(CfArchiveException::badIndex).GetErrorMessage(),
               "The file holds a value out of range.");
}

}  // namespace
