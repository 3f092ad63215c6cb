/*
 * Checks the link header's byte layout from both sides: one table of spelled-out headers is the
 * expected output of the building and prepending calls and the input of the parser, so an error
 * made the same way in both directions still shows. Tests on byte vectors come first, then tests
 * on files in a temporary folder. The tests that prepend to a file also count the folder's
 * entries, so a temporary file left behind fails them. Refusals to build, parse or prepend are
 * checked together with the buffer, struct or file they must leave unchanged.
 */
#include "host/zyrbase/core/link_header.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

using zyrbase::LinkHeader;
using zyrbase::LinkHeaderParse;
using zyrbase::LinkHeaderResult;

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// `first` is taken by value and grows as a copy, so shared constants such as kTwelveZeros stay as
// they are and calls can be nested.
std::vector<uint8_t> Join(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Bytes 20 to 31 of a header, which must be zero. It stands before kHeaderCases because that table
// copies it during start-up, and objects of one source file are initialized in the order of their
// definitions.
const std::vector<uint8_t> kTwelveZeros(12, 0);

struct HeaderCase {
  std::string name;
  int32_t id;
  std::string payload;
  std::vector<uint8_t> header;  // spelled out: tag, size, ID, payload size, name length
};

// Numbers are little-endian: 1001 is 0x03E9, stored as E9 03 00 00, and -2 is FE FF FF FF. The
// size is 32 plus the name's length rounded up to a multiple of 4: 32 for "", 36 for one to four
// letters, 40 for "Hello". "Demo" fills its four bytes, so no zero follows it; the name's end is
// known from its length field alone. Other tests pick cases by index, so new ones belong at the
// end.
const HeaderCase kHeaderCases[] = {
    {"", 7, "RIFF",
     Join(Join({'Z', 'L', 'N', 'K', 32, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0},
               kTwelveZeros),
          {})},
    {"A", 1001, "xy",
     Join(Join({'Z', 'L', 'N', 'K', 36, 0, 0, 0, 0xE9, 0x03, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0},
               kTwelveZeros),
          {'A', 0, 0, 0})},
    {"abc", -2, "",
     Join(Join({'Z', 'L', 'N', 'K', 36, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 3, 0, 0, 0},
               kTwelveZeros),
          {'a', 'b', 'c', 0})},
    {"Demo", 0x12345678, "12345",
     Join(Join({'Z', 'L', 'N', 'K', 36, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 5, 0, 0, 0, 4, 0, 0, 0},
               kTwelveZeros),
          {'D', 'e', 'm', 'o'})},
    {"Hello", 2001, std::string(300, 'p'),
     Join(Join({'Z', 'L', 'N', 'K', 40, 0, 0, 0, 0xD1, 0x07, 0, 0, 0x2C, 0x01, 0, 0, 5, 0, 0, 0},
               kTwelveZeros),
          {'H', 'e', 'l', 'l', 'o', 0, 0, 0})},
};

TEST(PrependLinkHeader, HeaderBytesForNamesOfEachPadding) {
  for (const HeaderCase& c : kHeaderCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> resource = Bytes(c.payload);
    ASSERT_EQ(zyrbase::PrependLinkHeader(c.id, c.name, &resource), LinkHeaderResult::Added);
    EXPECT_EQ(resource, Join(c.header, Bytes(c.payload)));
    // The size function has to agree with the bytes in the table, not just with the code that
    // builds them.
    EXPECT_EQ(c.header.size(), zyrbase::LinkHeaderSize(c.name.size()));
  }
}

TEST(PrependLinkHeader, ANameAboveTheBoundIsRefused) {
  std::vector<uint8_t> resource = Bytes("data");
  // 256 is the first length refused and 255 the last accepted. Since the refusal leaves the four
  // bytes of "data" alone, the second call starts from the same content.
  ASSERT_EQ(zyrbase::PrependLinkHeader(1, std::string(256, 'n'), &resource),
            LinkHeaderResult::NameTooLong);
  EXPECT_EQ(resource, Bytes("data"));
  ASSERT_EQ(zyrbase::PrependLinkHeader(1, std::string(255, 'n'), &resource),
            LinkHeaderResult::Added);
  // The fixed part, the 255 name bytes padded to 256, and the 4 bytes of "data".
  EXPECT_EQ(resource.size(), 32u + 256u + 4u);
}

TEST(MakeLinkHeader, TheHeaderAloneForAPayloadOfTheGivenSize) {
  for (const HeaderCase& c : kHeaderCases) {
    SCOPED_TRACE(c.name);
    // The old content shows that the header replaces what the vector held; appending would leave
    // "old" in front.
    std::vector<uint8_t> header = Bytes("old");
    ASSERT_EQ(zyrbase::MakeLinkHeader(c.id, c.name, c.payload.size(), &header),
              LinkHeaderResult::Added);
    EXPECT_EQ(header, c.header);
  }
  // The payload size is 32 bits wide: its largest value fits, one more does not.
  std::vector<uint8_t> header = Bytes("old");
  ASSERT_EQ(zyrbase::MakeLinkHeader(3, "N", UINT32_MAX, &header), LinkHeaderResult::Added);
  // Bytes 12 to 15 are the payload size field. Only the number is passed here, so the test needs
  // no payload of 4 GB.
  EXPECT_EQ(std::vector<uint8_t>(header.begin() + 12, header.begin() + 16),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
  header = Bytes("old");
  // The sum is made in 64 bits; in 32 bits it would wrap to 0 and pass as an empty payload.
  EXPECT_EQ(zyrbase::MakeLinkHeader(3, "N", uint64_t{UINT32_MAX} + 1, &header),
            LinkHeaderResult::TooLarge);
  EXPECT_EQ(zyrbase::MakeLinkHeader(3, std::string(256, 'n'), 1, &header),
            LinkHeaderResult::NameTooLong);
  // One check covers both refusals above, because the vector is not reset between them.
  EXPECT_EQ(header, Bytes("old"));
}

TEST(ParseLinkHeader, ReadsBackEveryHeaderItBuilt) {
  for (const HeaderCase& c : kHeaderCases) {
    SCOPED_TRACE(c.name);
    // The parser gets the payload as well, so it has to find the header's end from the header
    // itself and not from the number of bytes given.
    const std::vector<uint8_t> file = Join(c.header, Bytes(c.payload));
    LinkHeader header;
    ASSERT_EQ(zyrbase::ParseLinkHeader(file.data(), file.size(), &header),
              LinkHeaderParse::Parsed);
    EXPECT_EQ(header.header_size, c.header.size());
    EXPECT_EQ(header.id, c.id);
    EXPECT_EQ(header.payload_size, c.payload.size());
    EXPECT_EQ(header.name, c.name);
  }
}

TEST(ParseLinkHeader, RefusesBrokenHeadersWithoutReadingPastTheBytes) {
  const std::vector<uint8_t> good = kHeaderCases[4].header;  // "Hello", 40 bytes
  // Works on a fresh copy each time, so every case built with it differs from the good header in
  // one byte.
  auto changed = [&](size_t offset, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[offset] = value;
    return bytes;
  };
  // Offset 4 is the low byte of the header size: 37 is 32 + 5 without padding, and 44 would fit a
  // name of 9 to 12 letters. Offset 17 is the second byte of the name length, so a 1 there makes
  // it 256 + 5 = 261, above the bound of 255. Offset 31 is the last reserved byte and 39 the last
  // padding byte after "Hello". The cuts at 31 and 39 bytes are each one byte short of what is
  // needed.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    LinkHeaderParse expected;
  } cases[] = {
      {"empty", {}, LinkHeaderParse::Truncated},
      {"three bytes of the tag", {'Z', 'L', 'N'}, LinkHeaderParse::Truncated},
      {"another tag", changed(3, 'X'), LinkHeaderParse::NotLinkHeader},
      {"cut inside the fixed part", std::vector<uint8_t>(good.begin(), good.begin() + 31),
       LinkHeaderParse::Truncated},
      {"cut inside the name", std::vector<uint8_t>(good.begin(), good.begin() + 39),
       LinkHeaderParse::Truncated},
      {"header size without the padding", changed(4, 37), LinkHeaderParse::Malformed},
      {"header size of another name length", changed(4, 44), LinkHeaderParse::Malformed},
      {"name length above the bound", changed(17, 1), LinkHeaderParse::Malformed},
      {"a reserved byte set", changed(31, 1), LinkHeaderParse::Malformed},
      {"a padding byte set", changed(39, 1), LinkHeaderParse::Malformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The vector holds the case's bytes and nothing after them, so a memory checker can catch a
    // read past the end. In the empty case data() may be null.
    const std::vector<uint8_t> exact = c.bytes;
    LinkHeader header;
    // A marker that a parse which fails halfway would overwrite; the output may change only on
    // success.
    header.name = "untouched";
    EXPECT_EQ(zyrbase::ParseLinkHeader(exact.data(), exact.size(), &header), c.expected);
    EXPECT_EQ(header.name, "untouched");
  }
}

TEST(PrependWithLinkHeader, RewritesTheFileWithTheHeaderInFront) {
  TempDir dir;
  for (const HeaderCase& c : kHeaderCases) {
    SCOPED_TRACE(c.name);
    dir.Write("out/target.bin", c.payload);
    const std::string file = dir.At("out/target.bin");
    ASSERT_EQ(zyrbase::PrependWithLinkHeader(file.c_str(), c.id, c.name.c_str()),
              LinkHeaderResult::Added);
    EXPECT_EQ(dir.Read("out/target.bin"), Join(c.header, Bytes(c.payload)));
    // Each case writes the same name again, so one entry means that the target alone is in the
    // folder.
    EXPECT_EQ(CountEntries(dir.At("out")), 1u);
  }
}

// Only a target that a compile finished for this object counts: its header, its ID and name,
// and exactly the payload the header gives.
TEST(FileHasLinkHeaderOf, OnlyTheWholeTargetOfThisObject) {
  TempDir dir;
  const std::string file = dir.At("target.bin");
  dir.Write("target.bin", std::string("resource bytes"));
  ASSERT_EQ(zyrbase::PrependWithLinkHeader(file.c_str(), 1001, "Hello"), LinkHeaderResult::Added);
  // 54 bytes: 40 of header for "Hello" and 14 of payload. The cases below cut or extend this
  // content, so they rest on what the prepending call really wrote.
  const std::vector<uint8_t> whole = dir.Read("target.bin");
  // Each case departs from the matching first one in a single respect. The lengths 53 and 55 show
  // that the payload size must be met exactly, not just reached.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;  // the file's content; empty: no file
    int32_t id;
    const char* name;
    bool matches;
  } cases[] = {
      {"the whole target", whole, 1001, "Hello", true},
      {"another ID", whole, 1002, "Hello", false},
      {"another name", whole, 1001, "Hallo", false},
      {"a payload cut short", std::vector<uint8_t>(whole.begin(), whole.end() - 1), 1001, "Hello",
       false},
      {"a byte more", Join(whole, {0}), 1001, "Hello", false},
      {"no header (the compiler's own output)", Bytes("resource bytes"), 1001, "Hello", false},
      {"a header cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + 20), 1001,
       "Hello", false},
      {"no file", {}, 1001, "Hello", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed first so that the case without content really has no file; otherwise the file of the
    // case before would still be there. Removing a missing file is no error.
    std::filesystem::remove(file);
    if (!c.bytes.empty()) dir.Write("target.bin", c.bytes);
    EXPECT_EQ(zyrbase::FileHasLinkHeaderOf(file.c_str(), c.id, c.name), c.matches);
  }
}

TEST(PrependWithLinkHeader, AFileThatCannotBeReadOrTakenIsLeftAsItWas) {
  TempDir dir;
  dir.Write("out/target.bin", std::string("payload"));
  const std::string file = dir.At("out/target.bin");
  EXPECT_EQ(zyrbase::PrependWithLinkHeader(dir.At("out/missing.bin").c_str(), 1, "Missing"),
            LinkHeaderResult::CannotRead);
  // A folder exists under its name but has no content to read, so it has to give the same answer
  // as a missing file.
  EXPECT_EQ(zyrbase::PrependWithLinkHeader(dir.At("out").c_str(), 1, "Directory"),
            LinkHeaderResult::CannotRead);
  EXPECT_EQ(zyrbase::PrependWithLinkHeader(file.c_str(), 1, std::string(256, 'n').c_str()),
            LinkHeaderResult::NameTooLong);
  EXPECT_EQ(dir.ReadText("out/target.bin"), "payload");
  // Also shows that the call for the missing file did not create it.
  EXPECT_EQ(CountEntries(dir.At("out")), 1u);
}

TEST(PrependWithLinkHeader, AFileThatCannotBeRewrittenStaysAsItWas) {
  TempDir dir;
  dir.Write("out/target.bin", std::string("payload"));
  const std::string file = dir.At("out/target.bin");
#ifdef _WIN32
  // A read-only file is not replaced.
  namespace stdfs = std::filesystem;
  // Taking away the write permission sets the read-only attribute on Windows.
  stdfs::permissions(file, stdfs::perms::owner_write, stdfs::perm_options::remove);
  const LinkHeaderResult result = zyrbase::PrependWithLinkHeader(file.c_str(), 1, "Sound");
  // Given back before the checks, since Windows refuses to delete a read-only file in the ordinary
  // way.
  stdfs::permissions(file, stdfs::perms::owner_write, stdfs::perm_options::add);
#else
  // A file size limit below the new content makes writing the temporary file fail, for root
  // as well.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limited = saved;
  // 16 lies between the 7 bytes of "payload" and the 47 of the new content (40 of header for
  // "Sound" and 7 of payload). Only the soft limit is lowered, so the process may raise it again
  // without privileges.
  limited.rlim_cur = 16;
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the code under test can report, so this has to come before the
  // limit is set.
  void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const LinkHeaderResult result = zyrbase::PrependWithLinkHeader(file.c_str(), 1, "Sound");
  // The limit holds for the whole process, including a test log, so it goes back before anything
  // else is written. The signal handler follows second, so that no write meets the low limit with
  // the default action in force.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
#endif
  EXPECT_EQ(result, LinkHeaderResult::CannotRewrite);
  EXPECT_EQ(dir.ReadText("out/target.bin"), "payload");
  EXPECT_EQ(CountEntries(dir.At("out")), 1u);
}

}  // namespace
