/*
 * Saves and loads projects in temporary folders and checks the file's bytes, the tree, the
 * messages and the number of entries in the folder. The count shows that no temporary file stays
 * behind, after a success as after a failure. Trees are compared without their line numbers, so a
 * tree made in memory can equal one read from disk. The failing cases start from the demo project
 * or an old file and check afterwards that it is unchanged.
 */
#include "host/lumbra/core/project_storage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "host/lumbra/core/project_writer.h"
#include "host/lumbra/core/testing/demo_project.h"
#include "platform/testing/temp_dir.h"

namespace {

using lumbra::Project;
using project_testing::DemoProject;
using project_testing::DemoText;
using project_testing::kStubs;

TEST(SaveProject, WritesANewProjectThatLoadsAsTheSameTree) {
  TempDir dir;
  // Makes the demo folder exist before the save, and is the second of the two entries counted
  // below.
  dir.Write("demo/readme.txt", std::string("x"));
  const std::string path = dir.At("demo/demo.lpj");
  std::string message;
  ASSERT_TRUE(lumbra::SaveProject(path, DemoProject(), &message)) << message;
  EXPECT_EQ(dir.ReadText("demo/demo.lpj"), lumbra::FormatProject(DemoProject()));
  EXPECT_EQ(CountEntries(dir.At("demo")), 2u);
  Project loaded;
  ASSERT_TRUE(lumbra::LoadProject(path, kStubs, &loaded, &message)) << message;
  EXPECT_EQ(loaded, DemoProject());
}

TEST(SaveProject, ReplacesTheOldFileByRenamingANewOneOverIt) {
  TempDir dir;
  dir.Write("demo/demo.lpj", DemoText("\n"));
  // A hard link is a second name for the same file content. Writing into the old file would change
  // what both names show; a rename over demo.lpj gives that name a new file and leaves the link
  // with the old one.
  std::filesystem::create_hard_link(dir.At("demo/demo.lpj"), dir.At("demo/link.lpj"));
  Project changed = DemoProject();
  changed.root.name = "Renamed";
  std::string message;
  ASSERT_TRUE(lumbra::SaveProject(dir.At("demo/demo.lpj"), changed, &message)) << message;
  EXPECT_EQ(dir.ReadText("demo/demo.lpj"), lumbra::FormatProject(changed));
  // The old file was not written into: its other name keeps the old content.
  EXPECT_EQ(dir.ReadText("demo/link.lpj"), DemoText("\n"));
  // The project and its link; a temporary file left over would make three.
  EXPECT_EQ(CountEntries(dir.At("demo")), 2u);
}

TEST(SaveProject, ATreeThatWouldNotLoadIsNotWritten) {
  TempDir dir;
  // This content is no project at all, so finding it again after each case proves that nothing was
  // written.
  dir.Write("demo/demo.lpj", std::string("old"));
  const std::string path = dir.At("demo/demo.lpj");
  Project line_end = DemoProject();
  line_end.root.name = "two\nlines";
  Project long_name = DemoProject();
  long_name.output = std::string(256, 'o');
  Project misplaced = DemoProject();
  misplaced.root.children[0].children[0].kind = lumbra::NodeKind::Group;
  misplaced.root.children[0].children[0].type_name = "Sound";
  Project empty_id_name = DemoProject();
  empty_id_name.root.children[1].children[0].id_name = "";
  Project stray_info = DemoProject();
  // has_info stays false, so the writer leaves this record out. The text loads, but the tree read
  // back has no such type name, and the comparison after the parse refuses it.
  stray_info.root.children[1].info.type_name = "Palette";
  const struct {
    const char* what;
    Project project;
    std::string message;
  } cases[] = {
      {"a line end in a name", line_end,
       "its text would not load: " + path +
           "(4): unterminated string: the project's name has no closing double quote"},
      {"a string above the bound", long_name,
       "its text would not load: " + path + "(3): the output folder is longer than 255 "
                                            "characters"},
      {"a Group in a group", misplaced,
       "its text would not load: " + path + "(7): a Group must stand directly below the Root"},
      {"an empty ID name", empty_id_name,
       "its text would not load: " + path + "(10): the ID name is empty"},
      {"an info object that is not used", stray_info,
       "the tree holds fields that its lines do not carry (a type, ID, ID name or source where "
       "the object has none, or an unused info object)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    EXPECT_FALSE(lumbra::SaveProject(path, c.project, &message));
    EXPECT_EQ(message, "cannot save " + path + ": " + c.message);
    EXPECT_EQ(dir.ReadText("demo/demo.lpj"), "old");
    EXPECT_EQ(CountEntries(dir.At("demo")), 1u);
  }
}

TEST(SaveProject, AFailedWriteOrRenameLeavesTheFileAsItWas) {
  TempDir dir;
  dir.Write("demo/demo.lpj", std::string("old"));
  // A read-only project file is not replaced.
  namespace stdfs = std::filesystem;
  stdfs::permissions(dir.At("demo/demo.lpj"), stdfs::perms::owner_read | stdfs::perms::group_read |
                                                  stdfs::perms::others_read);
  std::string message;
  EXPECT_FALSE(lumbra::SaveProject(dir.At("demo/demo.lpj"), DemoProject(), &message));
  // The owner may write again before the checks run, so a failed check does not leave the file
  // read-only.
  stdfs::permissions(dir.At("demo/demo.lpj"), stdfs::perms::owner_write, stdfs::perm_options::add);
  EXPECT_EQ(message, "cannot save " + dir.At("demo/demo.lpj") + ": the file is read-only");
  EXPECT_EQ(dir.ReadText("demo/demo.lpj"), "old");
  EXPECT_EQ(CountEntries(dir.At("demo")), 1u);
  // No file can take the place of a directory.
  std::filesystem::create_directory(dir.At("demo/folder.lpj"));
  // The reason is the system's own text here, so only the result and the folder's state are
  // checked.
  EXPECT_FALSE(lumbra::SaveProject(dir.At("demo/folder.lpj"), DemoProject(), &message));
  EXPECT_TRUE(std::filesystem::is_directory(dir.At("demo/folder.lpj")));
  // The old project file and the folder; again no temporary file.
  EXPECT_EQ(CountEntries(dir.At("demo")), 2u);
  // A folder that does not exist.
  EXPECT_FALSE(lumbra::SaveProject(dir.At("missing/demo.lpj"), DemoProject(), &message));
  EXPECT_FALSE(dir.Exists("missing"));
}

TEST(LoadProject, FilesThatCannotBeReadOrParsed) {
  TempDir dir;
  // One byte above the bound: 16777217.
  dir.Write("big.lpj", std::string(lumbra::kMaxProjectFileSize + 1, '\n'));
  dir.Write("broken.lpj", std::string("Lumbra project\nVersion 24\n"));
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir.At("big.lpj"), dir.At("big.lpj") + ": larger than 16777216 bytes"},
      {dir.At("broken.lpj"), dir.At("broken.lpj") + "(3): the file ends before its Root line"},
      {dir.At("missing.lpj"), dir.At("missing.lpj") + ": No such file or directory"},
      // A folder, whatever the system answers when it is opened as a file.
      {dir.path(), dir.path() + ": " + std::strerror(EISDIR)},
  };
  for (const auto& c : cases) {
    // Starts as a filled tree, so that the last check shows a failed load leaving `*project`
    // alone.
    Project project = DemoProject();
    std::string message;
    EXPECT_FALSE(lumbra::LoadProject(c.path, kStubs, &project, &message));
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(project, DemoProject());
  }
}

}  // namespace
