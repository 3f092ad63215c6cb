// The project tree classes: ownership, navigation, type answers, ID names, targets and the
// base compile.
#include "host/zyrbase/dob.h"

#include <gtest/gtest.h>

#include <string>

#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_folder.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/dob_root.h"
#include "host/zyrbase/testing/recording_host.h"
#include "host/zyrbase/zyr_plugin_info.h"
#include "platform/testing/temp_dir.h"

namespace {

// Counts destroyed files and infos together. A test that reads it must reset it first, because the
// file of every DemoTree adds to it.
int g_nDestroyed = 0;

// Overrides the stub so that the tests can tell a type's own "ID_WAV_" from the base's "ID_".
class CountedFile : public CDObFile {
 public:
  ~CountedFile() override { ++g_nDestroyed; }
  CfString GetIDNameStub() const override { return "ID_WAV_"; }
};

class CountedInfo : public CDObInfo {
 public:
  ~CountedInfo() override { ++g_nDestroyed; }
};

// Group and file of the tree point to this one record, which is static and so outlives every
// DemoTree. The folder gets none on purpose.
const ZyrPluginInfo kRegistration = {"Sound", nullptr, nullptr, nullptr, "wav",
                                     "Sound files (*.wav)|*.wav||", 0, nullptr, nullptr, nullptr};

// Root "Demo" > Group "Sounds" (1000) > Folder "Effects" > File "Hello" (1001).
struct DemoTree {
  // The initializers of the members below have already created the four objects when this body
  // runs, so it only fills them in and links them.
  DemoTree() {
    pRoot->m_strName = "Demo";
    pGroup->m_strName = "Sounds";
    pGroup->m_nID = 1000;
    pGroup->m_pPluginInfo = &kRegistration;
    pFolder->m_strName = "Effects";
    pFile->m_strName = "Hello";
    pFile->m_nID = 1001;
    pFile->m_strSourceFilename = "sounds\\hello.wav";
    pFile->m_pPluginInfo = &kRegistration;
    pRoot->AddChild(pGroup);
    pGroup->AddChild(pFolder);
    pFolder->AddChild(pFile);
  }
  // The other three hang below the root and are deleted with it; a test must not delete them
  // itself.
  ~DemoTree() { delete pRoot; }

  CDObRoot* pRoot = new CDObRoot;
  CDObGroup* pGroup = new CDObGroup;
  CDObFolder* pFolder = new CDObFolder;
  CountedFile* pFile = new CountedFile;
};

// The count goes to 1 when the second SetInfo replaces the first info, and to 3 when the tree's
// end deletes the second info and pFile. pKept was handed back by RemoveChild, so it is not among
// them and the test deletes it.
TEST(DOb, AParentDeletesItsChildrenAndItsInfoAndRemoveChildGivesOwnershipBack) {
  g_nDestroyed = 0;
  CountedFile* pKept = nullptr;
  {
    // The inner block ends the tree's life before the final count is read.
    DemoTree tree;
    tree.pFolder->SetInfo(new CountedInfo);
    tree.pFolder->SetInfo(new CountedInfo);  // the first is deleted
    EXPECT_EQ(g_nDestroyed, 1);
    pKept = new CountedFile;
    tree.pFolder->AddChild(pKept);
    EXPECT_EQ(pKept->m_pParent, tree.pFolder);
    tree.pFolder->RemoveChild(pKept);
    EXPECT_EQ(pKept->m_pParent, nullptr);
    EXPECT_EQ(tree.pFolder->GetChildren().size(), 1u);
  }
  EXPECT_EQ(g_nDestroyed, 3);  // both infos and the file in the tree
  delete pKept;
}

// The searches begin at the folder, so they have to climb; from the group and the root they must
// also accept the starting object itself.
TEST(DOb, NavigationFindsTheNearestGroupAndTheRoot) {
  DemoTree tree;
  EXPECT_EQ(tree.pFile->m_pParent->GetGroup(), tree.pGroup);
  EXPECT_EQ(tree.pGroup->GetGroup(), tree.pGroup);
  EXPECT_EQ(tree.pRoot->GetGroup(), nullptr);
  EXPECT_EQ(tree.pFile->m_pParent->GetRoot(), tree.pRoot);
  EXPECT_EQ(tree.pRoot->GetRoot(), tree.pRoot);
  EXPECT_EQ(tree.pRoot->FindChild("Sounds"), tree.pGroup);
  EXPECT_EQ(tree.pRoot->FindChild("sounds"), nullptr);
  // A folder without a parent is the top of its own tree, but no CDObRoot, hence nullptr.
  CDObFolder loose;
  EXPECT_EQ(loose.GetRoot(), nullptr);
  EXPECT_TRUE(tree.pRoot->IsRoot() && tree.pGroup->IsGroup() && tree.pFile->IsFile());
  EXPECT_FALSE(tree.pFolder->IsGroup() || tree.pFolder->IsFile() || tree.pFolder->IsRoot());
}

// Type answers are not inherited: the folder has no registration and answers "" although its group
// has one.
TEST(DOb, TypeAnswersComeFromTheRegistrationAndIdNamesFromTheStub) {
  DemoTree tree;
  EXPECT_STREQ(tree.pGroup->GetFileTypeName(), "Sound");
  EXPECT_STREQ(tree.pGroup->GetFileExtension(), "wav");
  EXPECT_STREQ(tree.pGroup->GetFileFilter(), "Sound files (*.wav)|*.wav||");
  EXPECT_STREQ(tree.pGroup->GetIDNameStub(), "ID_");
  EXPECT_STREQ(tree.pFolder->GetFileTypeName(), "");

  // The name is first derived from stub and source, then the stored name wins over it. The group
  // is no file and has no stored name, so it answers "". With stored name and source both emptied,
  // the file answers "" too, not the bare stub.
  EXPECT_STREQ(tree.pFile->GetIDName(), "ID_WAV_HELLO");
  tree.pFile->m_strIDName = "ID_WAV_GREETING";
  EXPECT_STREQ(tree.pFile->GetIDName(), "ID_WAV_GREETING");
  EXPECT_STREQ(tree.pGroup->GetIDName(), "");
  tree.pFile->m_strIDName.Empty();
  tree.pFile->m_strSourceFilename.Empty();
  EXPECT_STREQ(tree.pFile->GetIDName(), "");
}

// No ID name is stored, so the target ends in the derived one, and the "/" in the output folder
// becomes a backslash.
TEST(DOb, TheTargetIsTheOutputFolderAndTheIdNameBesideTheProject) {
  DemoTree tree;
  tree.pRoot->m_strProjectFilename = "C:\\work\\demo\\demo.lpj";
  tree.pRoot->m_strOutputFolder = "build/sounds";
  tree.pFile->SetTargetFilename();
  EXPECT_STREQ(tree.pFile->m_strTargetFilename, "C:\\work\\demo\\build\\sounds\\ID_WAV_HELLO");
}

TEST(DOb, TheBaseCompileRefusesAFileWithoutSourceAndMakesTheOutputFolders) {
  TempDir dir;
  RecordingHost host;
  DemoTree tree;
  // The project file itself is never written; its path only says where the output folder goes.
  tree.pRoot->m_strProjectFilename = (dir.path() + "\\demo.lpj").c_str();
  tree.pRoot->m_strOutputFolder = "build\\deep\\er";
  CCompileInfo info;
  EXPECT_EQ(tree.pFile->Compile(&info), 0);
  EXPECT_TRUE(dir.Exists("build/deep/er"));
  EXPECT_EQ(host.m_messages, "");

  // A plain file called "blocked" makes creating a folder below it fail. The message ends in the
  // error's own text, so only its beginning is compared: rfind from position 0 can match nowhere
  // else.
  dir.Write("blocked", std::string("a file where a folder should be"));
  tree.pRoot->m_strOutputFolder = "blocked\\sub";
  EXPECT_EQ(tree.pFile->Compile(&info), 1);
  EXPECT_EQ(host.m_messages.rfind("  Hello (Sound): cannot create the output folder \"" +
                                      dir.path() + "\\blocked\\sub\": ",
                                  0),
            0u)
      << host.m_messages;

  // Messages pile up, so they are cleared before the whole text is compared. The output folder is
  // still blocked at this point, which shows that the missing source is checked first.
  host.m_messages.clear();
  tree.pFile->m_strSourceFilename.Empty();
  EXPECT_EQ(tree.pFile->Compile(&info), 1);
  EXPECT_EQ(host.m_messages, "  Hello (Sound): no source file\n");
}

}  // namespace
