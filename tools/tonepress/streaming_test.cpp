/*
 * Tests the stream decision, the bytes of the header and the copying of a sound into its streaming
 * directory. The first tests call one function without touching files; the StreamSoundTest cases
 * go through Run, which sets up files in a temporary directory, calls StreamSound and keeps its
 * result and reports for the checks. Sound names are joined with a backslash but the files are
 * written and read back with slashes, so on POSIX the cases also rely on the fs functions
 * accepting both.
 */
#include "tools/tonepress/streaming.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <string>
#include <vector>

#include "platform/testing/platform_errors.h"
#include "platform/testing/temp_dir.h"
#include "tools/tonepress/testing/compile_context.h"

namespace {

TEST(ShouldStream, ComparesWholeKilobytesWithTheLimit) {
  const struct Case {
    std::vector<std::string> options;
    uint32_t size;
    StreamDecision decision;
  } cases[] = {
      {{}, 100000000, StreamDecision::Compile},
      {{"-stream", "0"}, 10, StreamDecision::Stream},
      {{"-stream", "-1"}, 10, StreamDecision::Compile},  // a value beginning with "-" is absent
      {{"-stream", " -1"}, 10, StreamDecision::Stream},
      {{"-stream", "1"}, 1023, StreamDecision::Compile},
      {{"-stream", "1"}, 1024, StreamDecision::Stream},
      {{"-stream", "2"}, 2047, StreamDecision::Compile},
      {{"-stream", "2"}, 2048, StreamDecision::Stream},
      {{"-stream", "64KB"}, 65536, StreamDecision::Stream},
      {{"-stream", "4194304"}, 4294967295u, StreamDecision::Compile},
  };
  // The sizes are only numbers in the context, so no large file is needed. The last case takes the
  // largest 32-bit size: 4294967295 / 1024 is 4194303, one below its limit. The blank in " -1"
  // lets the value pass as present, and a limit of -1 is reached by any size.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options) + " " + std::to_string(c.size));
    TestCompileContext context(c.options);
    context->input_file_size = c.size;
    EXPECT_EQ(ShouldStream(context.get()), c.decision);
    EXPECT_EQ(context.Reports(), "");
  }
}

TEST(ShouldStream, RefusesALimitThatIsNoNumber) {
  TestCompileContext context({"-stream", "big"});
  // The name is only quoted in the message; no file is opened.
  context->input_name = "snd\\boom.wav";
  EXPECT_EQ(ShouldStream(context.get()), StreamDecision::Failed);
  EXPECT_EQ(context.Reports(), "invalid stream limit in file \"snd\\boom.wav\": \"big\"\n");
}

TEST(BuildStreamHeader, LaysOutTheFixedRecord) {
  uint8_t header[kStreamHeaderSize];
  ASSERT_TRUE(BuildStreamHeader("boom.wav", header));
  // Starting from zeros makes the comparison cover the gap at byte 10, the rest of the name field
  // and the word at 274 as well.
  std::vector<uint8_t> expected(kStreamHeaderSize, 0);
  const std::string text = "SMANSTREAM";
  std::copy(text.begin(), text.end(), expected.begin());
  const std::string name = "boom.wav";
  std::copy(name.begin(), name.end(), expected.begin() + 11);
  // The low byte of a little-endian 1; the high byte at 273 stays zero.
  expected[272] = 1;
  EXPECT_EQ(std::vector<uint8_t>(header, header + kStreamHeaderSize), expected);

  // The name starts at 11, so 260 characters end at byte 270 and the terminator takes 271, the
  // last byte of the field. One character more would push the terminator into the word at 272.
  EXPECT_TRUE(BuildStreamHeader(std::string(260, 'n').c_str(), header));
  EXPECT_EQ(header[271], 0) << "the longest name keeps its terminator inside the field";
  EXPECT_FALSE(BuildStreamHeader(std::string(261, 'n').c_str(), header));
}

// A streamed compilation in a temporary directory: input "snd/boom.wav" of `input_size`
// bytes, output "out.bin".
class StreamSoundTest : public ::testing::Test {
 protected:
  // Sets `input_size` both as the recorded size and, unless `write_input` is false, as the length
  // of the file written. A test that passes false must have written the input itself, with that
  // length.
  void Run(std::vector<std::string> options, uint32_t input_size = 110,
           bool write_input = true) {
    if (write_input) dir_.Write("snd/boom.wav", std::string(input_size, 'w'));
    // Each call gets a new context, so a test can call Run repeatedly without options or reports
    // carrying over.
    context_ = std::make_unique<TestCompileContext>(std::move(options));
    (*context_)->input_name = dir_.At("snd\\boom.wav");
    (*context_)->input = std::fopen(dir_.At("snd/boom.wav").c_str(), "rb");
    (*context_)->input_file_size = input_size;
    (*context_)->output_name = dir_.At("out.bin");
    (*context_)->output = std::fopen(dir_.At("out.bin").c_str(), "wb");
    result_ = StreamSound(context_->get());
    // The output stream stays open after the run, so its bytes are pushed out before a test reads
    // the file.
    std::fflush((*context_)->output);
    reports_ = context_->Reports();
  }

  std::string Input() const { return dir_.At("snd\\boom.wav"); }

  TempDir dir_;
  // Kept after the run so that a test can see whether the input was closed.
  std::unique_ptr<TestCompileContext> context_;
  // StreamSound returns 0 or 1, so a check made without a run cannot pass by chance.
  int result_ = -1;
  std::string reports_;
};

TEST_F(StreamSoundTest, WritesTheHeaderAndAcceptsAPresentCopy) {
  // If a trailing separator were kept, the expected path would not come out the same for all three
  // spellings.
  for (const char* path : {"stream", "stream\\", "stream/"}) {
    SCOPED_TRACE(path);
    dir_.Write("stream/boom.wav", std::string(100, 'c'));
    Run({"-stream", "0", "-path", dir_.At(path)});
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(reports_, "") << "100 bytes for 110 differ by 9 percent";
    const std::vector<uint8_t> header = dir_.Read("out.bin");
    ASSERT_EQ(header.size(), kStreamHeaderSize);
    EXPECT_EQ(std::string(header.begin() + 11, header.begin() + 19), "boom.wav");
  }
}

TEST_F(StreamSoundTest, WarnsAboutACopyOfAnotherSize) {
  // 20 bytes more than an input of 100 are 20 percent, beyond the 10 that pass silently.
  dir_.Write("stream/boom.wav", std::string(120, 'c'));
  Run({"-path", dir_.At("stream")}, 100);
  EXPECT_EQ(result_, 0);
  EXPECT_EQ(reports_,
            "Warning: the streamed audio file in the sound directory differs in size from the "
            "original by more than 10%!\n   [" + Input() + ": 100 Byte -> " + dir_.At("stream") +
                "\\boom.wav: 120 Byte]\n");
}

TEST_F(StreamSoundTest, FailsWithoutAPathButKeepsTheHeader) {
  Run({"-stream", "0"});
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(reports_,
            "Error: No path given for streamed audio files (Use option \"-path pathname\"\n");
  // The path option is looked up only after the header has been written and flushed.
  EXPECT_EQ(dir_.Read("out.bin").size(), kStreamHeaderSize);
}

TEST_F(StreamSoundTest, AsksForTheCopyWhenItIsMissing) {
  Run({"-path", dir_.At("stream")});
  EXPECT_EQ(result_, 1);
  const std::string streamed = dir_.At("stream") + "\\boom.wav";
  EXPECT_EQ(reports_, "Warning: you MUST copy the audio file into the streamed audio directory!\n"
                      "   [" + Input() + " -> " + streamed + "]\n"
                      "Note: Use the option \"-autocopy\" to automatically copy files if "
                      "necessary\n");
  // Looking for the copy must not create its directory.
  EXPECT_FALSE(dir_.Exists("stream"));
}

TEST_F(StreamSoundTest, CopiesIntoMissingDirectories) {
  // These 3572 bytes are reported as 3 KB, because the division drops the remainder.
  Run({"-path", dir_.At("new/deep/stream"), "-autocopy"}, 3 * 1024 + 500);
  EXPECT_EQ(result_, 0);
  const std::string streamed = dir_.At("new/deep/stream") + "\\boom.wav";
  EXPECT_EQ(reports_, "Note: copied 3 KB from '" + Input() + "' to '" + streamed + "'\n");
  EXPECT_EQ(dir_.ReadText("new/deep/stream/boom.wav"), std::string(3 * 1024 + 500, 'w'));
  EXPECT_EQ((*context_)->input, nullptr) << "the copy closes the input";
}

TEST_F(StreamSoundTest, CopiesFilesLargerThanTheCopyBuffer) {
  // Two full buffers and a rest of 7 bytes: the copy loop has to go round three times and write
  // the short block too.
  Run({"-path", dir_.At("stream"), "-autocopy"}, 65536 * 2 + 7);
  EXPECT_EQ(result_, 0);
  EXPECT_EQ(dir_.Read("stream/boom.wav").size(), 65536u * 2 + 7);
}

TEST_F(StreamSoundTest, ReportsACopyThatCannotBeCreated) {
  // A plain file stands where the path needs a directory, so the temporary file cannot be created
  // and the copy fails before reading any input.
  dir_.Write("blocker", std::string("a file, not a directory"));
  Run({"-path", dir_.At("blocker/stream"), "-autocopy"});
  EXPECT_EQ(result_, 1);
  const std::string streamed = dir_.At("blocker/stream") + "\\boom.wav";
  EXPECT_EQ(reports_, "Unable to copy '" + Input() + "' to '" + streamed + "' : " +
                          std::strerror(kErrorPathThroughAFile) + "\n");
  EXPECT_NE((*context_)->input, nullptr) << "the input stays open for the driver";
}

TEST_F(StreamSoundTest, AutocopyRefreshesOnlyACopyThatDiffers) {
  const std::string input(65536 + 300, 'w');
  std::string same_size = input;
  // The changed byte lies in the second 65536-byte block, so a comparison that looked only at the
  // first would call the files equal.
  same_size[65536 + 7] = 'c';
  const struct Case {
    const char* name;
    std::string copy;
    bool autocopy;
    bool refreshed;
  } cases[] = {
      {"same size, other content", same_size, true, true},
      {"shorter", input.substr(10), true, true},
      {"longer", input + "w", true, true},
      {"identical", input, true, false},
      {"other content without -autocopy", same_size, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("stream/boom.wav", c.copy);
    std::vector<std::string> options = {"-path", dir_.At("stream")};
    if (c.autocopy) options.push_back("-autocopy");
    dir_.Write("snd/boom.wav", input);
    Run(options, static_cast<uint32_t>(input.size()), false);
    EXPECT_EQ(result_, 0);
    const std::string streamed = dir_.At("stream") + "\\boom.wav";
    EXPECT_EQ(reports_, c.refreshed ? "Note: copied 64 KB from '" + Input() + "' to '" +
                                          streamed + "'\n"
                                    : "");
    EXPECT_EQ(dir_.ReadText("stream/boom.wav"), c.refreshed ? input : c.copy);
    // A temporary file left behind would be a second entry beside the copy.
    EXPECT_EQ(CountEntries(dir_.At("stream")), 1u);
    EXPECT_EQ((*context_)->input == nullptr, c.refreshed) << "only a copy closes the input";
  }
}

TEST_F(StreamSoundTest, RefusesNamesThatDoNotFit) {
  // 1024 characters and a terminator exceed the capacity of 1024 by one.
  Run({"-path", std::string(1024, 'p')});
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(reports_.rfind("streaming path too long", 0), 0u) << reports_;

  // The backslash is dropped before the length is checked. The report about the missing copy
  // proves that the run got past that check.
  Run({"-path", std::string(1023, 'p') + "\\"});
  EXPECT_EQ(reports_.rfind("Warning: you MUST copy", 0), 0u) << "1023 characters fit";
}

#ifndef _WIN32
// A file size limit stands in for a full disk; Windows has no such limit (POSIX only).
TEST_F(StreamSoundTest, ACopyCutShortByAFullDiskLeavesNoFileAndTheOldCopyWhole) {
  // In a child process whose files may not grow beyond 64 KB, as on a full disk.
  auto copy_on_full_disk = [this](bool stale_copy) {
    // Both files are written before the limit is set, since the input alone is three times as
    // large as the limit allows.
    dir_.Write("snd/boom.wav", std::string(65536 * 3, 'w'));
    if (stale_copy) dir_.Write("stream/boom.wav", std::string("stale"));
    // At the limit the system sends this signal, which by default ends the process. Once it is
    // ignored, the write fails with an error instead, and the copy can report it.
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {65536, 65536};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The input must not be written again here: that would hit the limit before the copy starts.
    Run({"-path", dir_.At("stream"), "-autocopy"}, 65536 * 3, false);
    const bool reported = reports_.find("Unable to copy '") == 0 &&
                          reports_.find(": File too large\n") != std::string::npos;
    // An old copy must be the only entry and keep its text; without one the directory must be
    // empty, so a leftover temporary file fails either case.
    const bool left_as_it_was =
        stale_copy ? dir_.ReadText("stream/boom.wav") == "stale" &&
                         CountEntries(dir_.At("stream")) == 1
                   : CountEntries(dir_.At("stream")) == 0;
    std::fprintf(stderr, "%s", reports_.c_str());  // shown when the test fails
    // The parent process sees the exit status, not the checks made in the child, so all findings
    // are folded into it.
    std::exit(result_ == 1 && reported && left_as_it_was ? 0 : 1);
  };
  // Each call runs in a child process, so the limit does not reach later tests. The case without
  // an old copy comes first, because a "stale" file left in the shared directory would spoil its
  // count of zero entries.
  EXPECT_EXIT(copy_on_full_disk(false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(copy_on_full_disk(true), ::testing::ExitedWithCode(0), "");
}
#endif

TEST(StreamSound, RefusesAnExtensionLongerThanItsBuffer) {
  TempDir dir;
  TestCompileContext context({"-path", dir.At("stream")});
  // The dot and 64 letters make an extension of 65 characters, more than a 64-byte buffer can
  // hold. The input stream is not set, as the name is refused before it would be read.
  context->input_name = "boom." + std::string(64, 'e');
  context->output_name = dir.At("out.bin");
  context->output = std::fopen(context->output_name.c_str(), "wb");
  EXPECT_EQ(StreamSound(context.get()), 1);
  EXPECT_EQ(context.Reports(), "invalid filename \"" + context->input_name + "\"\n");
}

}  // namespace
