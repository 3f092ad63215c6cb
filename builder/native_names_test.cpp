/*
 * Checks path cleaning, the search for compiler programs and the look-up of project names against
 * real files in temporary folders. The path cases are plain string pairs, while the other two
 * tests first build a small tree and compare results with the paths TempDir gives for it. The
 * NativeNames test sends all its names through one object, so later cases also run against folders
 * and listings kept from earlier ones.
 */
#include "builder/native_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/testing/temp_dir.h"

namespace {

TEST(PlainPath, DotsAndEmptyComponentsAsNinjaTakesThem) {
  const struct {
    const char *path, *plain;
  } cases[] = {
      {"/a/b/c", "/a/b/c"},           {"/a/./b//c/", "/a/b/c"}, {"/a/b/../../c", "/c"},
      {"/a/../../c", "/c"},           {"/", "/"},               {"/a/b/..", "/a"},
      {"/work/p/../../build/x.bin", "/build/x.bin"},
      // Names that only look like dots stay; a path plain already comes back as it is.
      {"/a/.b/..c/d.", "/a/.b/..c/d."},  {"/.", "/"},           {"/..", "/"},
      {"//", "/"},                       {"/a/", "/a"},         {"/a/.", "/a"},
      {"/a/..", "/"},                    {"/a/b/./", "/a/b"},   {"a/b", "/a/b"},
  };
  // The input is printed on failure, since the table's rows share this one line.
  for (const auto& c : cases) EXPECT_EQ(zorbuild::PlainPath(c.path), c.plain) << c.path;
  EXPECT_EQ(zorbuild::AbsolutePath("/w/d", "sub/../x.lpj"), "/w/d/x.lpj");
  EXPECT_EQ(zorbuild::AbsolutePath("/w/d", "/abs/x.lpj"), "/abs/x.lpj");
}

// The script is never run: the search looks only at file type and permission, which chmod sets
// exactly, whatever the umask.
void MakeProgram(const TempDir& dir, const std::string& relative, bool executable = true) {
  dir.Write(relative, "#!/bin/sh\n");
  chmod(dir.At(relative).c_str(), executable ? 0755 : 0644);
}

TEST(FindNativeProgram, BesideFirstThenAlongThePathWithoutExe) {
  TempDir dir;
  MakeProgram(dir, "beside/tonepress");
  MakeProgram(dir, "bin1/tonepress");
  MakeProgram(dir, "bin1/huepress", false);  // not executable: passed over
  MakeProgram(dir, "bin2/huepress");
  MakeProgram(dir, "tools/My Press");
  const std::string beside = dir.At("beside");
  // bin0 is never made, so the search must pass over a folder that is not there.
  const std::string path = dir.At("bin0") + ":" + dir.At("bin1") + ":" + dir.At("bin2");
  const struct {
    std::string exe, found;
  } cases[] = {
      {"tonepress.exe", dir.At("beside/tonepress")},
      {"tonepress.EXE", dir.At("beside/tonepress")},
      {"tonepress", dir.At("beside/tonepress")},
      {"huepress.exe", dir.At("bin2/huepress")},
      {"scripter.exe", ""},
      {"", ""},
      {".exe", ""},
      {dir.At("tools/My Press.exe"), dir.At("tools/My Press")},
      {dir.At("tools/My Press"), dir.At("tools/My Press")},
      {dir.At("tools/none.exe"), ""},
  };
  // "huepress.exe" shows the whole walk: not in beside, nothing in bin0, no execute permission in
  // bin1, found in bin2.
  for (const auto& c : cases) {
    EXPECT_EQ(zorbuild::FindNativeProgram(c.exe, beside, path), c.found) << c.exe;
  }
  // With no folder beside, the copy in bin1 is found instead.
  EXPECT_EQ(zorbuild::FindNativeProgram("tonepress.exe", "", path), dir.At("bin1/tonepress"));
}

}  // namespace

namespace {

// The names as the platform layer finds them, the folders looked up once for all their files.
TEST(NativeNames, FilesFoundAsThePlatformLayerFindsThem) {
  TempDir dir;
  dir.Write("Sounds/Hi.WAV", "x");
  dir.Write("out/old.bin", "x");
  std::string home = dir.path();
  // Gives the names backslashes, so that they reach NativeNames as a project would write them.
  for (char& c : home) c = c == '/' ? '\\' : c;
  zorbuild::NativeNames names;
  const struct {
    std::string name;
    std::string native;
    bool exists;
  } existing[] = {
      {home + "\\Sounds\\Hi.WAV", dir.At("Sounds/Hi.WAV"), true},
      {home + "\\sounds\\hi.wav", dir.At("Sounds/Hi.WAV"), true},
      {home + "\\SOUNDS\\..\\Sounds\\Hi.WAV", dir.At("Sounds/Hi.WAV"), true},
      {home + "\\sounds\\gone.wav", dir.At("Sounds/gone.wav"), false},
      {home + "\\nowhere\\gone.wav", dir.At("nowhere/gone.wav"), false},
  };
  for (const auto& c : existing) {
    // Starts as the opposite of the expected answer, so the check fails if Existing leaves it
    // unset.
    bool exists = !c.exists;
    EXPECT_EQ(names.Existing(c.name, &exists), c.native) << c.name;
    EXPECT_EQ(exists, c.exists) << c.name;
  }
  // The folder takes the spelling found on disk, "out", while the new file keeps its own,
  // "New.bin".
  EXPECT_EQ(names.ToCreate(home + "\\OUT\\New.bin"), dir.At("out/New.bin"));
  // Neither folder exists, so the whole name stays as written.
  EXPECT_EQ(names.ToCreate(home + "\\made\\later\\A.bin"), dir.At("made/later/A.bin"));
}

}  // namespace
