/*
 * Runs CProjectDocument on project files and sources written to the fixture's folder. The tests
 * cover lookups by path and ID, the caching of source bytes, projects that are refused, and the
 * cycle of change and save. Each test opens the project itself, and several then alter the files
 * on disk or the tree in memory to see what the document makes of it.
 */
#include "host/lumbra/project_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/lumbra/testing/fake_types.h"
#include "host/zyrbase/dob_root.h"

namespace {

// The demo project is written when the fixture is built, but m_document starts with nothing open,
// so a test can also begin with a file that is refused.
class ProjectDocumentTest : public FakeTypesTest {
 protected:
  ProjectDocumentTest() : m_strProject(WriteProject("demo.lpj", Lines(DemoLines()))) {}

  std::string m_strProject;
  CProjectDocument m_document{m_loader};
  std::string m_message;
};

TEST_F(ProjectDocumentTest, FindsObjectsByPathAndByIdAndReadsResourcesOfFiles) {
  ASSERT_TRUE(m_document.Open(m_strProject, &m_message)) << m_message;
  EXPECT_EQ(m_document.Filename(), m_strProject);
  CDOb* pRoot = m_document.Root();
  EXPECT_EQ(m_document.FindByPath("Demo"), pRoot);
  CDOb* pHello = m_document.FindByPath("Demo/Beeps/Effects/Hello");
  ASSERT_NE(pHello, nullptr);
  EXPECT_STREQ(pHello->m_strName, "Hello");
  // A path must begin with the root, match in case and skip no level; an empty part or a name
  // below the file Hello finds nothing.
  for (const char* lpszMissing : {"Beeps", "Demo/beeps", "Demo/Beeps/Hello", "", "Demo/",
                                  "Demo/Beeps/Effects/Hello/x"}) {
    EXPECT_EQ(m_document.FindByPath(lpszMissing), nullptr) << lpszMissing;
  }
  EXPECT_EQ(m_document.FindByID(1001), pHello);
  EXPECT_EQ(m_document.FindByID(1000), m_document.FindByPath("Demo/Beeps"));
  EXPECT_EQ(m_document.FindByID(0), nullptr);
  EXPECT_EQ(m_document.FindByID(7), nullptr);

  EXPECT_EQ(m_document.GetResource(1001), nullptr);  // its source is not there yet
  m_folder.Dir().Write("beeps/hello.bep", std::string("BEEP\0data", 9));
  const char* pData = static_cast<const char*>(m_document.GetResource(1001));
  ASSERT_NE(pData, nullptr);
  // The length is given because the data holds a zero byte, which would end a C string after
  // "BEEP": 4 + 1 + 4 = 9 bytes.
  EXPECT_EQ(std::string(pData, 9), std::string("BEEP\0data", 9));
  EXPECT_EQ(m_document.GetResource(1001), pData);  // kept
  EXPECT_EQ(m_document.GetResource(1000), nullptr);  // a group
  // Saved anew (by an editor, say): read again; what was handed out before stays readable.
  m_folder.Dir().Write("beeps/hello.bep", "BEEP, saved");
  // The new text has 11 bytes against 9 before, so the change is noticed by size even if both
  // writes got the same time.
  const char* pSaved = static_cast<const char*>(m_document.GetResource(1001));
  ASSERT_NE(pSaved, nullptr);
  EXPECT_EQ(std::string(pSaved, 11), "BEEP, saved");
  // The first pointer still reads the old bytes, since the replaced buffer is kept until the
  // project closes.
  EXPECT_EQ(std::string(pData, 9), std::string("BEEP\0data", 9));
  EXPECT_EQ(m_document.GetResource(1001), pSaved);
  // Gone from the disk: the bytes read last.
  ASSERT_EQ(std::remove(m_folder.At("beeps\\hello.bep").c_str()), 0);
  // The attributes can no longer be queried, so the cached entry answers with the same address.
  EXPECT_EQ(m_document.GetResource(1001), pSaved);
}

// The first line that no loaded plug-in can serve is named: the group's, not that of a file
// object below it which has no IDName (whose default needs the type).
TEST_F(ProjectDocumentTest, AGroupOfATypeThatNoPlugInRegistersIsRefusedAtItsLine) {
  std::vector<std::string> lines = DemoLines();
  // Index 8 is the ninth line of the file, hence the "(9)" in the expected message.
  lines[8] = "  Group Hue \"Tints\" ID=2000";
  lines[9] = "    File Hue \"Default\" ID=2001 Source=\"tints\\default.tnt\"";
  const std::string strBad = WriteProject("bad.lpj", Lines(lines));
  EXPECT_FALSE(m_document.Open(strBad, &m_message));
  EXPECT_EQ(m_message, strBad + "(9): no plug-in registers the type \"Hue\"");
  // Nothing was open before, so after the refusal there is still no root.
  EXPECT_EQ(m_document.Root(), nullptr);
}

TEST_F(ProjectDocumentTest, ARefusedProjectLeavesTheOpenOneAsItWas) {
  ASSERT_TRUE(m_document.Open(m_strProject, &m_message)) << m_message;
  CDObRoot* pRoot = m_document.Root();
  std::vector<std::string> lines = DemoLines();
  lines[4] = "  Group Sound \"Beeps\" ID=1000";
  lines.erase(lines.begin() + 5, lines.begin() + 8);
  const std::string strBad = WriteProject("bad.lpj", Lines(lines));
  EXPECT_FALSE(m_document.Open(strBad, &m_message));
  EXPECT_EQ(m_message, strBad + "(5): no plug-in registers the type \"Sound\"");
  // The same address as before shows that the tree was left alone, not closed and built again.
  EXPECT_EQ(m_document.Root(), pRoot);
  EXPECT_EQ(m_document.Filename(), m_strProject);

  // This refusal comes from reading the file, the one above from a type that no plug-in serves;
  // neither may touch the open project.
  EXPECT_FALSE(m_document.Open(m_folder.At("missing.lpj"), &m_message));
  EXPECT_EQ(m_message.rfind(m_folder.At("missing.lpj") + ": ", 0), 0u) << m_message;
  EXPECT_EQ(m_document.Root(), pRoot);
}

TEST_F(ProjectDocumentTest, AChangeMakesItModifiedUntilItIsSaved) {
  ASSERT_TRUE(m_document.Open(m_strProject, &m_message)) << m_message;
  EXPECT_FALSE(m_document.IsModified());
  // Writes to the tree object directly; the document is not told and finds the change only by
  // comparing texts.
  m_document.FindByPath("Demo/Beeps/Effects")->m_strName = "Sounds \"loud\"";
  EXPECT_TRUE(m_document.IsModified());
  ASSERT_TRUE(m_document.Save(&m_message)) << m_message;
  EXPECT_FALSE(m_document.IsModified());
  std::vector<std::string> expected = DemoLines();
  // A quote inside a name is written twice in the file, so the name Sounds "loud" ends in three
  // quotes, the last one closing it.
  expected[6] = "    Folder \"Sounds \"\"loud\"\"\"";
  expected[9] =
      "    File Tint \"Default\" ID=2001 IDName=\"ID_TINT_DEFAULT\" Source=\"tints\\default.tnt\"";
  EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj"), Lines(expected));

  // A read-only project file: the save fails, the file stays as it was.
  ASSERT_TRUE(SetFileAttributesA(m_strProject.c_str(), FILE_ATTRIBUTE_READONLY));
  // Gives the tree a change that the refused save must not lose.
  m_document.FindByPath("Demo")->m_strName = "Renamed";
  EXPECT_FALSE(m_document.Save(&m_message));
  // Windows does not delete read-only files, so the attribute is lifted again before the folder is
  // done with.
  SetFileAttributesA(m_strProject.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(m_message, "cannot save " + m_strProject + ": the file is read-only");
  // A failed save leaves the baseline text alone, so the new name still counts as unsaved.
  EXPECT_TRUE(m_document.IsModified());
  EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj"), Lines(expected));
}

}  // namespace
