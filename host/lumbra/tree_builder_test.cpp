/*
 * Checks that project text becomes the right tree of objects and that the tree turns back into the
 * same text. Build sends the text through the reader and then through BuildProjectTree, and both
 * put their refusals into m_message. The tests start from DemoLines and change single lines by
 * 0-based index. Stored and IsA then look into the result, and ProjectFromTree with FormatProject
 * closes the round trip.
 */
#include "host/lumbra/tree_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/lumbra/core/project_reader.h"
#include "host/lumbra/core/project_writer.h"
#include "host/lumbra/testing/fake_types.h"
#include "host/zyrbase/archive_buffer.h"
#include "host/zyrbase/core/keyed_integers.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_folder.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/dob_root.h"

namespace {

using zyrbase::KeyedInteger;

class TreeBuilderTest : public FakeTypesTest {
 protected:
  // The tree of the project text; nullptr (with m_message) when it is refused. The reader
  // knows the loaded types and those of moreTypes.
  std::unique_ptr<CDObRoot> Build(const std::string& strText,
                                  const std::vector<std::string>& moreTypes = {}) {
    lumbra::Project project;
    lumbra::IdNameStubs stubs = IdNameStubsOf(m_loader);
    for (const std::string& strType : moreTypes) stubs[strType] = "ID_";
    // A refusal by the reader is a failure of the test itself. Without ADD_FAILURE, a test that
    // expects nullptr from the tree builder could pass for the wrong reason.
    if (!lumbra::ParseProject(strText, "demo.lpj", stubs, &project, &m_message)) {
      ADD_FAILURE() << "the reader refused: " << m_message;
      return nullptr;
    }
    // The caller owns the root that BuildProjectTree returns, so it goes straight into a
    // unique_ptr.
    return std::unique_ptr<CDObRoot>(
        BuildProjectTree(project, "C:\\work\\demo.lpj", "demo.lpj", m_loader, &m_message));
  }

  // SerializeInfo runs here against a storing buffer, which collects the object's pairs in order.
  // They are returned by value because the buffer ends with this call.
  static std::vector<KeyedInteger> Stored(CDObInfo* pInfo) {
    CArchiveBuffer ar;
    pInfo->SerializeInfo(ar);
    return ar.Buffer().integers();
  }

  // Compares class records for identity, so an object of a derived class does not match. A name
  // without a record gives false.
  static bool IsA(const CfObject* pObject, const char* lpszClass) {
    const CfClassRecord* pClass = CfClassRecord::FromName(lpszClass);
    return pClass != nullptr && pObject->GetRuntimeClass() == pClass;
  }

  std::string m_message;
};

TEST_F(TreeBuilderTest, ObjectsAreOfTheirTypesClassesWithInfoObjectsInsideTypedGroups) {
  std::unique_ptr<CDObRoot> pRoot = Build(Lines(DemoLines()));
  ASSERT_NE(pRoot, nullptr) << m_message;
  EXPECT_STREQ(pRoot->m_strName, "Demo");
  EXPECT_STREQ(pRoot->m_strProjectFilename, "C:\\work\\demo.lpj");
  EXPECT_STREQ(pRoot->m_strOutputFolder, "build");
  EXPECT_EQ(pRoot->m_pInfo, nullptr);
  // An ASSERT, because the indexes 0 and 1 used below need both children.
  ASSERT_EQ(pRoot->GetChildren().size(), 2u);

  CDOb* pBeeps = pRoot->GetChildren()[0];
  EXPECT_TRUE(IsA(pBeeps, "CDObGroupBeep"));
  EXPECT_STREQ(pBeeps->m_pPluginInfo->TypeName, "Beep");
  EXPECT_EQ(pBeeps->GetID(), 1000);
  ASSERT_NE(pBeeps->m_pInfo, nullptr);
  EXPECT_EQ(Stored(pBeeps->m_pInfo), (std::vector<KeyedInteger>{{"Pitch", 5}}));

  CDOb* pEffects = pBeeps->FindChild("Effects");
  ASSERT_NE(pEffects, nullptr);
  EXPECT_TRUE(IsA(pEffects, "CDObFolder"));
  ASSERT_NE(pEffects->m_pInfo, nullptr);
  // The folder is a plain CDObFolder, yet its info object is of the class that belongs to the type
  // of the group around it.
  EXPECT_TRUE(IsA(pEffects->m_pInfo, "CDObInfoBeep"));
  EXPECT_EQ(Stored(pEffects->m_pInfo), (std::vector<KeyedInteger>{{"Pitch", -1}}));

  CDObFile* pHello = static_cast<CDObFile*>(pEffects->FindChild("Hello"));
  ASSERT_NE(pHello, nullptr);
  EXPECT_TRUE(IsA(pHello, "CDObFileBeep"));
  // The pointers themselves are compared: the file and its group share one registration.
  EXPECT_EQ(pHello->m_pPluginInfo, pBeeps->m_pPluginInfo);
  EXPECT_STREQ(pHello->GetIDName(), "ID_BEEP_GREETING");
  EXPECT_STREQ(pHello->m_strSourceFilename, "beeps\\hello.bep");
  ASSERT_NE(pHello->m_pInfo, nullptr);

  CDOb* pTints = pRoot->GetChildren()[1];
  EXPECT_TRUE(IsA(pTints, "CDObGroupTint"));
  // The Tint type has no info class, so neither its group nor the file in it gets an info object.
  EXPECT_EQ(pTints->m_pInfo, nullptr);
  CDOb* pDefault = pTints->FindChild("Default");
  EXPECT_TRUE(IsA(pDefault, "CDObFileTint"));
  EXPECT_STREQ(pDefault->GetIDName(), "ID_TINT_DEFAULT");
  EXPECT_EQ(pDefault->m_pInfo, nullptr);
}

TEST_F(TreeBuilderTest, SavedBackTheTreeIsItsFileWithEveryIdNameAndOnlyTheSetInfos) {
  std::unique_ptr<CDObRoot> pRoot = Build(Lines(DemoLines()));
  ASSERT_NE(pRoot, nullptr) << m_message;
  lumbra::Project project;
  ASSERT_TRUE(ProjectFromTree(*pRoot, m_loader, &project, &m_message)) << m_message;
  std::vector<std::string> expected = DemoLines();
  // The saved text spells out the ID name of the Tint file. The other lines must come back as they
  // were read.
  expected[9] =
      "    File Tint \"Default\" ID=2001 IDName=\"ID_TINT_DEFAULT\" Source=\"tints\\default.tnt\"";
  EXPECT_EQ(lumbra::FormatProject(project), Lines(expected));

  // A value set on the file's info object gets its Info line.
  CDOb* pHello = pRoot->GetChildren()[0]->FindChild("Effects")->FindChild("Hello");
  // A loading buffer serves as the setter: SerializeInfo reads Pitch 9 from it into the object.
  // pitch must outlive ar, which only points to it.
  zyrbase::KeyedIntegerBuffer pitch = zyrbase::KeyedIntegerBuffer::ForLoading(24, {{"Pitch", 9}});
  CArchiveBuffer ar(&pitch);
  pHello->m_pInfo->SerializeInfo(ar);
  ASSERT_TRUE(ProjectFromTree(*pRoot, m_loader, &project, &m_message)) << m_message;
  // Index 8 is directly below Hello's File line, so the new line pushes the Tint group and its
  // file down by one.
  expected.insert(expected.begin() + 8, "        Info Beep Pitch=9");
  EXPECT_EQ(lumbra::FormatProject(project), Lines(expected));
}

TEST_F(TreeBuilderTest, ARefusalNamesTheLineAndMakesNoGroup) {
  struct Case {
    size_t nLine;  // the demo line replaced (0-based), or past the end to append
    std::string strLine;
    std::string strMessage;
  };
  const Case cases[] = {
      {8, "  Group Sound \"Sounds\" ID=3000",
       "demo.lpj(9): no plug-in registers the type \"Sound\""},
      {5, "    Info Sound Pitch=5", "demo.lpj(6): the type \"Sound\" of the Info line is "
                                    "registered by no plug-in"},
      {10, "      Info Tint Shade=1", "demo.lpj(11): the type \"Tint\" keeps no info objects"},
      {5, "    Info Beep Pich=5", "demo.lpj(6): Info Beep: the integer \"Pitch\" was expected, "
                                  "another stands in its place"},
      {5, "    Info Beep", "demo.lpj(6): Info Beep: the integer \"Pitch\" was expected after "
                           "the last one"},
      {5, "    Info Beep Pitch=5 Extra=1 More=2", "demo.lpj(6): Info Beep: 2 integers that "
                                                  "its settings do not read"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = DemoLines();
    if (c.nLine < lines.size()) {
      lines[c.nLine] = c.strLine;
    } else {
      lines.push_back(c.strLine);
    }
    // The last demo line is the Tint file, which would otherwise stand below the Sound group.
    if (c.nLine == 8) lines.pop_back();  // the Tint file goes with its group
    // Cleared so that the text compared below can only come from this case.
    m_message.clear();
    // A reader that knows more types than the loader has loaded leaves the refusal to the
    // tree.
    EXPECT_EQ(Build(Lines(lines), {"Sound"}), nullptr) << c.strLine;
    EXPECT_EQ(m_message, c.strMessage);
  }
  // No group was made, so none wrote its settings to the profile.
  EXPECT_EQ(m_app.GetProfileString("BeepPlugin", "Tone", "<missing>"), "<missing>");
}

TEST_F(TreeBuilderTest, AnOlderVersionKeepsItsInfoLinesAndSavesWhatTheInfosStore) {
  std::vector<std::string> lines = DemoLines();
  lines[1] = "Version 23";
  // Loudness is an integer that the Beep settings do not read. In a project of the current version
  // it would be refused, as Extra and More are above; version 23 lets it pass.
  lines[5] = "    Info Beep Pitch=5 Loudness=3";
  std::unique_ptr<CDObRoot> pRoot = Build(Lines(lines));
  ASSERT_NE(pRoot, nullptr) << m_message;
  EXPECT_EQ(pRoot->m_nVersion, 23);
  EXPECT_EQ(Stored(pRoot->GetChildren()[0]->m_pInfo), (std::vector<KeyedInteger>{{"Pitch", 5}}));
  lumbra::Project project;
  ASSERT_TRUE(ProjectFromTree(*pRoot, m_loader, &project, &m_message)) << m_message;
  // The root keeps the 23 it was read with, but saving writes the current version, and Loudness is
  // gone because only what the info object stores is written.
  EXPECT_EQ(project.version, 24);
  EXPECT_EQ(project.root.children[0].info.integers, (std::vector<KeyedInteger>{{"Pitch", 5}}));
}

}  // namespace
