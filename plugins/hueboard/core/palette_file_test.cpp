/*
 * Tests loading palette files into records and saving records back to files. File images are built
 * from header and entry bytes, passed through Read, and the resulting record is saved through
 * Write, so a load case checks both the record in memory and the bytes on disk. Write also holds
 * every save against PaletteFileImage, which must give the same result and the same bytes. The
 * remaining tests cover input that must be refused, records that must not be saved, and targets
 * that cannot be written.
 */
#include "plugins/hueboard/core/palette_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "plugins/hueboard/core/testing/palette_bytes.h"
#include "platform/testing/temp_dir.h"

namespace {

using palette_testing::EntryBytes;
using palette_testing::Header;
using palette_testing::Join;
using palette_testing::OlderHeader;
using palette_testing::Truncated;

// Reads an exact-size copy, so that a read past the file's end is caught by the sanitizers.
PaletteReadResult Read(const std::vector<uint8_t>& file, ZorRgbPalette* palette) {
  const std::vector<uint8_t> exact(file);
  return ReadPaletteFile(exact.data(), exact.size(), palette);
}

// What WritePaletteFile puts into a fresh file, and the image PaletteFileImage gives.
struct Written {
  // When this is anything but Written, bytes stays empty, which the refusal tests rely on.
  PaletteWriteResult result;
  std::vector<uint8_t> bytes;
};

// Saves into a directory of its own, so the entry count shows exactly what the save left there:
// one file after Written, nothing after any other result. The checks are EXPECT rather than ASSERT
// because gtest's ASSERT macros return without a value and so cannot be used in a function that
// returns one.
Written Write(const ZorRgbPalette& palette) {
  TempDir dir;
  fs::WriteResult why;
  Written written{WritePaletteFile(palette, dir.At("new.pal").c_str(), &why), {}};
  if (written.result == PaletteWriteResult::Written) written.bytes = dir.Read("new.pal");
  EXPECT_EQ(CountEntries(dir.path()), written.result == PaletteWriteResult::Written ? 1u : 0u)
      << why.reason;
  const uint8_t* data = nullptr;
  size_t size = 0;
  const PaletteWriteResult image = PaletteFileImage(palette, &data, &size);
  EXPECT_EQ(image, written.result);
  // The pointer and size are looked at only after Written; for a refused record the matching
  // result is all that is compared.
  if (image == PaletteWriteResult::Written) {
    EXPECT_EQ(std::vector<uint8_t>(data, data + size), written.bytes);
  }
  return written;
}

// One input file and the single expected image that serves for both the loaded record and its
// saved form.
struct LoadCase {
  const char* name;
  std::vector<uint8_t> file;
  std::vector<uint8_t> record;  // the record's bytes, and what saving it writes
};

// Whatever the layout, the expected record has the CMAP tag, version 1, reserved 0 and only the
// entries that the count covers. With count 2 and 13 entry bytes, 2 × 4 = 8 bytes are kept and the
// last 5 dropped.
TEST(ReadPaletteFile, ReadsBothLayoutsIntoACurrentRecord) {
  const LoadCase cases[] = {
      {"current layout, 16 colours", Join(Header("CMAP", 1, 0, 16), EntryBytes(64)),
       Join(Header("CMAP", 1, 0, 16), EntryBytes(64))},
      {"current layout, version 0 and reserved 7 become 1 and 0",
       Join(Header("CMAP", 0, 7, 2), EntryBytes(8)), Join(Header("CMAP", 1, 0, 2), EntryBytes(8))},
      {"current layout, version 0xFFFF is not checked either",
       Join(Header("CMAP", 0xFFFF, 0xFFFF, 1), EntryBytes(4)),
       Join(Header("CMAP", 1, 0, 1), EntryBytes(4))},
      {"current layout, bytes after the entries are left out",
       Join(Header("CMAP", 1, 0, 2), EntryBytes(13)), Join(Header("CMAP", 1, 0, 2), EntryBytes(8))},
      {"current layout, the new palette of 256 black colours",
       Join(Header("CMAP", 1, 0, 256), std::vector<uint8_t>(1024, 0)),
       Join(Header("CMAP", 1, 0, 256), std::vector<uint8_t>(1024, 0))},
      {"older layout, 16 colours", Join(OlderHeader("ABCD", 16), EntryBytes(64)),
       Join(Header("CMAP", 1, 0, 16), EntryBytes(64))},
      {"older layout, one colour after four zero bytes", Join(OlderHeader("", 1), EntryBytes(4)),
       Join(Header("CMAP", 1, 0, 1), EntryBytes(4))},
      {"older layout, 256 colours", Join(OlderHeader("pal ", 256), EntryBytes(1024)),
       Join(Header("CMAP", 1, 0, 256), EntryBytes(1024))},
      {"a tag in lower case is an older file", Join(OlderHeader("cmap", 3), EntryBytes(12)),
       Join(Header("CMAP", 1, 0, 3), EntryBytes(12))},
      {"older layout, bytes after the entries are left out",
       Join(OlderHeader("ABCD", 1), EntryBytes(9)), Join(Header("CMAP", 1, 0, 1), EntryBytes(4))},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZorRgbPalette palette;
    // This has to be an ASSERT, since the lines below build a vector from the record's data and
    // size.
    ASSERT_EQ(Read(c.file, &palette), PaletteReadResult::Loaded);
    EXPECT_EQ(std::vector<uint8_t>(palette.data(), palette.data() + palette.size()), c.record);
    EXPECT_TRUE(IsValidRgbPalette(palette.data(), palette.size()));
    const Written written = Write(palette);
    EXPECT_EQ(written.result, PaletteWriteResult::Written);
    EXPECT_EQ(written.bytes, c.record);
  }
}

TEST(ReadPaletteFile, AnOlderFileOfSixteenColoursIsSavedAsSeventySixBytes) {
  const std::vector<uint8_t> entries = EntryBytes(64);
  ZorRgbPalette palette;
  // The older header takes 8 bytes, so this file has 8 + 64 = 72 bytes; the saved one has a
  // 12-byte header and 12 + 16 × 4 = 76. The entries move from offset 8 to 12 but must not change.
  ASSERT_EQ(Read(Join(OlderHeader("\x12\x34\x56\x78", 16), entries), &palette),
            PaletteReadResult::Loaded);
  const Written written = Write(palette);
  ASSERT_EQ(written.result, PaletteWriteResult::Written);
  ASSERT_EQ(written.bytes.size(), 76u);
  const uint8_t header[12] = {'C', 'M', 'A', 'P', 1, 0, 0, 0, 16, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(written.bytes.begin(), written.bytes.begin() + 12),
            std::vector<uint8_t>(header, header + 12));
  EXPECT_EQ(std::vector<uint8_t>(written.bytes.begin() + 12, written.bytes.end()), entries);
}

TEST(WritePaletteFile, TheNewPaletteIs1036BytesAndReadsBackAs256BlackColours) {
  const Written written = Write(CreateRgbPalette(256));
  ASSERT_EQ(written.result, PaletteWriteResult::Written);
  ASSERT_EQ(written.bytes.size(), 1036u);
  // The count is stored low byte first, so 256 is the bytes 0, 1, 0, 0.
  const uint8_t header[12] = {'C', 'M', 'A', 'P', 1, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(written.bytes.begin(), written.bytes.begin() + 12),
            std::vector<uint8_t>(header, header + 12));

  ZorRgbPalette palette;
  ASSERT_EQ(Read(written.bytes, &palette), PaletteReadResult::Loaded);
  ASSERT_EQ(palette.count(), 256);
  for (int i = 0; i < 256; ++i) {
    const uint8_t* entry = palette.GetColor(i);
    ASSERT_NE(entry, nullptr);
    // The OR of the four bytes is 0 only if each of them is 0, the fourth byte included.
    ASSERT_EQ(entry[0] | entry[1] | entry[2] | entry[3], 0) << "colour " << i;
  }
}

TEST(ReadPaletteFile, RefusesABadCountOrAFileThatEndsTooSoon) {
  // The cases with count 257 carry all 257 × 4 = 1028 entry bytes, so only the count can be the
  // reason for refusing them. For 0x40000000 the entry size is 2^32, which is 0 in 32 bits and
  // would then appear to fit in the 8 bytes given.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"an empty file", {}},
      {"three bytes", {'C', 'M', 'A'}},
      {"a current header cut after 11 bytes", Truncated(Header("CMAP", 1, 0, 1), 11)},
      {"an older header cut after 7 bytes", Truncated(OlderHeader("ABCD", 1), 7)},
      {"current layout, count 0", Header("CMAP", 1, 0, 0)},
      {"current layout, count 257", Join(Header("CMAP", 1, 0, 257), EntryBytes(1028))},
      {"current layout, count -1", Join(Header("CMAP", 1, 0, -1), EntryBytes(8))},
      {"current layout, count INT_MIN", Join(Header("CMAP", 1, 0, INT_MIN), EntryBytes(8))},
      {"current layout, count 0x40000000, whose byte count wraps 32 bits",
       Join(Header("CMAP", 1, 0, 0x40000000), EntryBytes(8))},
      {"older layout, count 0", Join(OlderHeader("ABCD", 0), EntryBytes(8))},
      {"older layout, count 257", Join(OlderHeader("ABCD", 257), EntryBytes(1028))},
      {"current layout, a header without its one entry", Header("CMAP", 1, 0, 1)},
      {"current layout, 16 colours with one byte missing",
       Join(Header("CMAP", 1, 0, 16), EntryBytes(63))},
      {"current layout, 256 colours with one entry missing",
       Join(Header("CMAP", 1, 0, 256), EntryBytes(1020))},
      {"older layout, 2 colours in 7 entry bytes", Join(OlderHeader("ABCD", 2), EntryBytes(7))},
      {"older layout, 3 colours in 11 entry bytes", Join(OlderHeader("ABCD", 3), EntryBytes(11))},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    // Starting from a record of 4 colours shows that a failed read empties the palette it was
    // given; an empty one would pass even if left untouched.
    ZorRgbPalette palette = CreateRgbPalette(4);
    EXPECT_EQ(Read(file, &palette), PaletteReadResult::InvalidColorFormat);
    EXPECT_FALSE(palette) << "no record is left behind";
  }
  ZorRgbPalette palette = CreateRgbPalette(4);
  // A null pointer with a non-zero size must be refused without being read.
  EXPECT_EQ(ReadPaletteFile(nullptr, 16, &palette), PaletteReadResult::InvalidColorFormat);
  EXPECT_FALSE(palette);
}

TEST(WritePaletteFile, WritesNothingForNoRecordOrAnImageOutsideItsBlock) {
  // Count 4 needs 12 + 16 = 28 bytes, but this block has only 12 + 8 = 20.
  const std::vector<uint8_t> cut = Join(Header("CMAP", 1, 0, 4), EntryBytes(8));
  ZorRgbPalette oversized = CreateRgbPalette(256);
  // Raises the count past the 256 colours the record was created with, so its image would be 12 +
  // 1200 = 1212 bytes instead of 1036.
  oversized.SetCount(300);
  struct Case {
    const char* name;
    ZorRgbPalette palette;
    PaletteWriteResult result;
  };
  // The oversized record is moved into the array and must not be used under its old name
  // afterwards.
  Case cases[] = {
      {"no record", ZorRgbPalette(), PaletteWriteResult::NoPalette},
      {"count 4 in a block that holds 2", ZorRgbPalette::FromImage(cut.data(), cut.size()),
       PaletteWriteResult::InvalidPalette},
      {"count 300", std::move(oversized), PaletteWriteResult::InvalidPalette},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Written written = Write(c.palette);
    EXPECT_EQ(written.result, c.result);
    EXPECT_TRUE(written.bytes.empty());
  }
}

TEST(WritePaletteFile, WritesARecordWithoutColoursAsItsHeader) {
  // A dropped file may leave a record of 0 colours; it is saved as it is held.
  const std::vector<uint8_t> image = Join(Header("CMAP", 0, 0, 0), EntryBytes(5));
  // Saving does not normalise as reading does: version 0 stays 0, and a count of 0, which
  // ReadPaletteFile refuses, is written. The 5 bytes after the header belong to no entry and are
  // left out.
  const Written written = Write(ZorRgbPalette::FromImage(image.data(), image.size()));
  EXPECT_EQ(written.result, PaletteWriteResult::Written);
  EXPECT_EQ(written.bytes, Header("CMAP", 0, 0, 0));
}

TEST(WritePaletteFile, AFileThatCannotBeWrittenIsLeftAsItWasAndTheResultSaysWhy) {
  TempDir dir;
  dir.Write("kept.pal", std::string("old palette"));
  // Without further options, permissions replaces the whole mode, so the owner's read permission
  // is the only one left.
  std::filesystem::permissions(dir.At("kept.pal"), std::filesystem::perms::owner_read);
  struct Case {
    const char* name;
    fs::WriteStep step;
  };
  // The first target lies in a directory that does not exist, so creating the file fails; the
  // second exists but is read-only. Each must be reported as its own step.
  const Case cases[] = {{"missing/new.pal", fs::WriteStep::Create},
                        {"kept.pal", fs::WriteStep::ReadOnly}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::WriteResult why;
    EXPECT_EQ(WritePaletteFile(CreateRgbPalette(16), dir.At(c.name).c_str(), &why),
              PaletteWriteResult::WriteFailed);
    EXPECT_EQ(why.step, c.step);
    EXPECT_FALSE(why.reason.empty());
  }
  // Write permission goes back before the directory object goes out of scope, as Windows does not
  // delete read-only files. The loop above uses only EXPECT, so a failed check there cannot skip
  // this.
  std::filesystem::permissions(dir.At("kept.pal"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(dir.ReadText("kept.pal"), "old palette");
  // Only kept.pal may remain: neither the missing directory nor a partly written file has been
  // left behind.
  EXPECT_EQ(CountEntries(dir.path()), 1u);
}

}  // namespace
