/*
 * Tests the settings walk on hand-built trees and the archive functions on in-memory buffers. Tree
 * cases build nodes from the root down, since each node points to its parent, and compare all four
 * values at once. Archive cases check key order, the version limit and that a failed load changes
 * nothing.
 */
#include "plugins/toneboard/core/sound_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "plugins/toneboard/core/testing/settings_tree.h"

namespace {

using settings_testing::Audibility;
using settings_testing::Compression;
using settings_testing::FadeOut;
using settings_testing::Node;
using settings_testing::Stream;
using toneboard::SoundSettings;
using zyrbase::KeyedInteger;
using zyrbase::KeyedIntegerBuffer;

const SoundSettings kUnset;

// Passes the node's own values along with the node, because EffectiveSettings never asks the
// object itself for them.
SoundSettings Effective(const Node& object) {
  return toneboard::EffectiveSettings(object.own(), "Sound", object);
}

// With nothing set at the file, the folder gives audibility 5 and fade-out 200, the group gives
// stream 100 in place of the root's 500, and the root gives compression 8. Only -1 lets a value
// through from above: 0 and -2 stay as they are.
TEST(EffectiveSettings, EachValueComesFromTheNearestObjectThatSetsIt) {
  const Node root(nullptr, "Sound", {8, 500, 10, 300});
  const Node group(&root, "Sound", Stream(100));
  const Node folder(&group, "Sound", {-1, -1, 5, 200});
  const struct {
    const char* what;
    Node file;
    SoundSettings expected;
  } cases[] = {
      {"nothing set at the file", Node(&folder, "Sound", kUnset), {8, 100, 5, 200}},
      {"everything set at the file", Node(&folder, "Sound", {2, 3, 4, 6}), {2, 3, 4, 6}},
      {"0 set at the file is a value", Node(&folder, "Sound", {0, 0, 0, 0}), {0, 0, 0, 0}},
      {"a negative value other than -1 is a value", Node(&folder, "Sound", FadeOut(-2)),
       {8, 100, 5, -2}},
      {"directly below the group", Node(&group, "Sound", Audibility(7)), {8, 100, 7, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Effective(c.file), c.expected);
  }
}

TEST(EffectiveSettings, AFileBelowAGroupThatSetsTheStreamLimitOnly) {
  const Node root(nullptr);
  const Node group(&root, "Sound", Stream(100));
  const Node file(&group, "Sound", kUnset);
  EXPECT_EQ(Effective(file), Stream(100));
}

// Three nodes between file and group must not contribute: one of type "Palette", one whose "sound"
// differs only in case, and one without info. The walk has to go on past them, not stop, to reach
// stream 100 at the group and compression 4 at the root.
TEST(EffectiveSettings, AncestorsOfAnotherInfoTypeOrWithoutInfoArePassedOver) {
  const Node root(nullptr, "Sound", Compression(4));
  const Node group(&root, "Sound", Stream(100));
  const Node other_type(&group, "Palette", {1, 2, 3, 4});
  const Node other_case(&other_type, "sound", {9, 9, 9, 9});
  const Node no_info(&other_case);
  const Node file(&no_info, "Sound", kUnset);
  EXPECT_EQ(Effective(file), (SoundSettings{4, 100, -1, -1}));
  // Asked for another info type, the walk looks only at objects of that type.
  EXPECT_EQ(toneboard::EffectiveSettings(kUnset, "Palette", file), (SoundSettings{1, 2, 3, 4}));
}

TEST(EffectiveSettings, NothingSetAnywhereGivesMinusOneForAll) {
  const Node root(nullptr);
  const Node group(&root, "Sound", kUnset);
  const Node file(&group, "Sound", kUnset);
  EXPECT_EQ(Effective(file), kUnset);
  // The root has no parent, so the walk ends at once and returns the own values.
  EXPECT_EQ(Effective(root), kUnset);
}

TEST(SoundSettingsArchive, StoresTheFourKeysInTheArchivesOrder) {
  KeyedIntegerBuffer buffer = KeyedIntegerBuffer::ForStoring();
  ASSERT_TRUE(toneboard::StoreSoundSettings({1, 2, 3, 4}, &buffer));
  // {1, 2, 3, 4} is in member order, so StreamLimit, the second member, carries 2 but is written
  // last.
  const std::vector<KeyedInteger> expected = {
      {"CompressionRate", 1}, {"AudibilityLimit", 3}, {"FadeOutTime", 4}, {"StreamLimit", 2}};
  EXPECT_EQ(buffer.integers(), expected);

  KeyedIntegerBuffer loading = KeyedIntegerBuffer::ForLoading(24, expected);
  SoundSettings loaded;
  ASSERT_TRUE(toneboard::LoadSoundSettings(&loading, &loaded));
  EXPECT_EQ(loaded, (SoundSettings{1, 2, 3, 4}));
  // A buffer made for loading refuses the first write, which must come back as false.
  EXPECT_FALSE(toneboard::StoreSoundSettings(loaded, &loading));
}

// Version 23 is one below the limit. The values are present in the buffer, so the result shows
// that they are skipped because of the version and not because they are absent.
TEST(SoundSettingsArchive, AnArchiveOfVersion23ReadsNothingAndLeavesMinusOne) {
  KeyedIntegerBuffer buffer = KeyedIntegerBuffer::ForLoading(
      23, {{"CompressionRate", 1}, {"AudibilityLimit", 3}, {"FadeOutTime", 4},
           {"StreamLimit", 2}});
  SoundSettings loaded;
  ASSERT_TRUE(toneboard::LoadSoundSettings(&buffer, &loaded));
  EXPECT_EQ(loaded, kUnset);
  // CompressionRate, the first integer, can still be read afterwards, which shows that the load
  // did not move the buffer forward.
  int32_t first = 0;
  EXPECT_EQ(buffer.ScanForInt(&first, "CompressionRate"), KeyedIntegerBuffer::ScanResult::Read);
  EXPECT_EQ(first, 1);
}

TEST(SoundSettingsArchive, AMissingOrMisnamedValueLoadsNothing) {
  // The rows hold a missing last value, two swapped keys and no integers at all. In the first row
  // three reads succeed before the failure, the case where a partial load would show.
  const std::vector<KeyedInteger> broken[] = {
      {{"CompressionRate", 1}, {"AudibilityLimit", 3}, {"FadeOutTime", 4}},
      {{"CompressionRate", 1}, {"FadeOutTime", 4}, {"AudibilityLimit", 3}, {"StreamLimit", 2}},
      {},
  };
  for (const std::vector<KeyedInteger>& integers : broken) {
    KeyedIntegerBuffer buffer = KeyedIntegerBuffer::ForLoading(24, integers);
    // Starting from a fade-out time of 9 instead of all -1 tells untouched settings apart from
    // reset ones.
    SoundSettings loaded = FadeOut(9);
    EXPECT_FALSE(toneboard::LoadSoundSettings(&buffer, &loaded));
    EXPECT_EQ(loaded, FadeOut(9));
  }
}

}  // namespace
