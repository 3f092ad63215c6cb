// lumbra /new-file run in this process over the fake types' demo project.
#include "host/lumbra/file_adder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/lumbra_run.h"
#include "host/lumbra/testing/fake_types.h"
#include "platform/testing/captured_stream.h"

namespace {

class NewFileTest : public FakeTypesTest {
 protected:
  NewFileTest() { m_strProject = WriteProject("demo.lpj", Lines(DemoLines())); }

  // lumbra /new-file demo.lpj GROUP NAME SOURCE, its errors in m_err.
  int Run(const std::string& strGroup, const std::string& strName, const std::string& strSource) {
    LumbraCommandLine line;
    line.mode = LumbraMode::NewFile;
    line.project = m_strProject;
    line.group = strGroup;
    line.name = strName;
    line.source = strSource;
    return RunInProcess(line);
  }

  std::string m_strProject;
};

TEST_F(NewFileTest, AddsAFileOfTheGroupsTypeWithANewIdAndSavesTheProject) {
  ASSERT_EQ(Run("Beeps", "New \"one\"", "beeps\\new.bep"), 0) << m_err;
  std::vector<std::string> lines = DemoLines();
  // After the group's last child (the folder's file), at the group's children's indentation;
  // the new object has the type's info object, which stores nothing while it is new. The save
  // writes every file's ID name.
  lines.insert(lines.begin() + 8, "    File Beep \"New \"\"one\"\"\" ID=2002 IDName=\"ID_BEEP_NEW\""
                                  " Source=\"beeps\\new.bep\"");
  lines.back() = "    File Tint \"Default\" ID=2001 IDName=\"ID_TINT_DEFAULT\""
                 " Source=\"tints\\default.tnt\"";
  EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj"), Lines(lines));
  EXPECT_EQ(m_err, "");
}

// A source that is there is the user's: /new-file takes it as it is; only a missing one is
// made by the type (a new tint file holds "000000").
TEST_F(NewFileTest, AnExistingSourceIsLeftAsItIsAndOnlyAMissingOneIsMade) {
  m_folder.Dir().Write("tints/dusk.tnt", std::string("123456"));
  ASSERT_EQ(Run("Tints", "Dusk", "tints\\dusk.tnt"), 0) << m_err;
  EXPECT_EQ(m_folder.Dir().ReadText("tints/dusk.tnt"), "123456");
  ASSERT_EQ(Run("Tints", "Dawn", "tints\\dawn.tnt"), 0) << m_err;
  EXPECT_EQ(m_folder.Dir().ReadText("tints/dawn.tnt"), "000000");
}

// A default ID name that another file object has already would write that object's target:
// the new one takes the first free suffix.
TEST_F(NewFileTest, ADefaultIdNameThatIsTakenGetsASuffix) {
  const struct {
    const char* group;
    const char* name;
    const char* source;
    const char* line;  // the new object's line as saved
  } cases[] = {
      // "Hello" gave itself this name.
      {"Beeps", "Greeting", "beeps\\greeting.bep",
       "    File Beep \"Greeting\" ID=2002 IDName=\"ID_BEEP_GREETING_2\" "
       "Source=\"beeps\\greeting.bep\""},
      // "Default" has it as its default; letter case does not tell targets apart.
      {"Tints", "Other", "other\\DEFAULT.tnt",
       "    File Tint \"Other\" ID=2003 IDName=\"ID_TINT_DEFAULT_2\" Source=\"other\\DEFAULT.tnt\""},
      {"Tints", "Third", "third\\default.tnt",
       "    File Tint \"Third\" ID=2004 IDName=\"ID_TINT_DEFAULT_3\" Source=\"third\\default.tnt\""},
  };
  m_folder.Dir().Write("other/DEFAULT.tnt", std::string("111111"));
  m_folder.Dir().Write("third/default.tnt", std::string("222222"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(c.group, c.name, c.source), 0) << m_err;
    const std::string text = m_folder.Dir().ReadText("demo.lpj");
    EXPECT_NE(text.find(std::string(c.line) + "\r\n"), std::string::npos) << text;
  }
}

// A read-only project file is not saved: /new-file says so and ends with 1, the file as it was.
TEST_F(NewFileTest, AReadOnlyProjectIsNotSaved) {
  ASSERT_TRUE(SetFileAttributesA(m_strProject.c_str(), FILE_ATTRIBUTE_READONLY));
  const int nStatus = Run("Beeps", "New", "beeps\\new.bep");
  SetFileAttributesA(m_strProject.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(nStatus, 1);
  EXPECT_EQ(m_err, "lumbra: cannot save " + m_strProject + ": the file is read-only\n");
  EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj"), Lines(DemoLines()));
}

TEST_F(NewFileTest, RefusalsNameTheReasonAndLeaveTheProjectAsItWas) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"Nothing", "N", "n.bep"}, "lumbra: no group \"Nothing\" in the project\n"},
      {{"Demo", "N", "n.bep"}, "lumbra: no group \"Demo\" in the project\n"},
      {{"Beeps", "Effects", "n.bep"}, "lumbra: \"Effects\" is already in the group \"Beeps\"\n"},
      {{"Beeps", "", "n.bep"}, "lumbra: no name given\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.first[0], c.first[1], c.first[2]), 1) << c.second;
    EXPECT_EQ(m_err, c.second);
    EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj"), Lines(DemoLines()));
  }
}

}  // namespace
