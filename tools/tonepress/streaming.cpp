/*
 * Decides whether a sound is streamed and, if so, writes a fixed-size header in place of its
 * samples. After ShouldStream has chosen streaming, StreamSound writes the record filled by
 * BuildStreamHeader and then looks for the sound's copy in the streaming directory, calling
 * CopyToStreamDirectory when autocopy is on and the copy is missing or different. The header goes
 * out before the directory is examined, so later failures happen with a complete header already in
 * the output. Comparing and copying both read the context's open input stream, and each rewinds it
 * first.
 */
#include "tools/tonepress/streaming.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/fs/fs.h"
#include "platform/bytes/little_endian.h"
#include "tools/common/file_names.h"
#include "tools/common/options.h"
#include "tools/common/temporary_file.h"

namespace {

constexpr size_t kDirectoryBuffer = 256;
constexpr size_t kBaseNameBuffer = 256;
constexpr size_t kExtensionBuffer = 64;
constexpr size_t kStreamPathCapacity = 1024;
constexpr size_t kCopyBuffer = 65536;

// The size of the open file `stream`, or 0 when it cannot be told.
uint64_t SizeOf(std::FILE* stream) {
  // Leaves the position at the end of the file, which is why SameContent seeks back before it
  // reads.
  if (fseeko(stream, 0, SEEK_END) != 0) return 0;
  const long long told = ftello(stream);  // 64 bits, also where a long has 32
  return told > 0 ? static_cast<uint64_t>(told) : 0;
}

// True when both open files hold the same bytes from their start to their end. A file that
// cannot be read counts as different.
bool SameContent(std::FILE* first, std::FILE* second) {
  // Without memory for the buffers the files count as different, so the caller copies anew instead
  // of ending in an exception.
  std::unique_ptr<uint8_t[]> a(new (std::nothrow) uint8_t[kCopyBuffer]);
  std::unique_ptr<uint8_t[]> b(new (std::nothrow) uint8_t[kCopyBuffer]);
  if (!a || !b || std::fseek(first, 0, SEEK_SET) != 0 || std::fseek(second, 0, SEEK_SET) != 0) {
    return false;
  }
  while (true) {
    const size_t got = std::fread(a.get(), 1, kCopyBuffer, first);
    // Both reads ask for the same amount, so files of different length give different counts in
    // the round where the shorter one ends.
    if (std::fread(b.get(), 1, kCopyBuffer, second) != got) return false;
    if (std::ferror(first) || std::ferror(second)) return false;
    if (std::memcmp(a.get(), b.get(), got) != 0) return false;
    // A short read without an error is the end of both files. When the length is an exact multiple
    // of 65536, one more round reads 0 bytes from each and returns here.
    if (got < kCopyBuffer) return true;
  }
}

}  // namespace

StreamDecision ShouldStream(WaveCompileContext* context) {
  const char* value = FindOption(context->argc, context->argv, "-stream");
  if (value == nullptr) return StreamDecision::Compile;
  int limit = 0;
  if (!ScanDecimal(value, &limit)) {
    std::fprintf(context->report, "invalid stream limit in file \"%s\": \"%s\"\n",
                 context->input_name.c_str(), value);
    return StreamDecision::Failed;
  }
  // Whole kilobytes, rounded down: 2047 bytes count as 1 and stay below a limit of 2, while 2048
  // bytes reach it. The comparison is signed, so a negative limit streams every size.
  const int64_t kilobytes = context->input_file_size / 1024;
  return kilobytes >= limit ? StreamDecision::Stream : StreamDecision::Compile;
}

bool BuildStreamHeader(const char* file_name, uint8_t (&header)[kStreamHeaderSize]) {
  using namespace stream_header;
  const size_t length = std::strlen(file_name);
  // One byte of the field is kept for the terminator: 260 characters fit into 261 bytes, 261 do
  // not. The terminator itself comes from the memset, as only the characters are copied.
  if (length + 1 > kFileNameField) return false;
  std::memset(header, 0, sizeof header);
  std::memcpy(header + kMagic, "SMAN", 4);
  // Covers bytes 4 to 9; byte 10 stays zero, because the name starts at 11.
  std::memcpy(header + kKind, "STREAM", 6);
  std::memcpy(header + kFileName, file_name, length);
  WriteLe16(header + kWordOne, 1);
  WriteLe16(header + kWordZero, 0);
  return true;
}

int StreamSound(WaveCompileContext* context) {
  std::FILE* report = context->report;
  const char* input_name = context->input_name.c_str();

  // A name part cut to its buffer, or a name too long for the header, would name another file.
  char directory[kDirectoryBuffer];
  char base[kBaseNameBuffer];
  char extension[kExtensionBuffer];
  uint8_t header[kStreamHeaderSize];
  const bool split = SplitFilename(input_name, directory, sizeof directory, base, sizeof base,
                                   extension, sizeof extension) == 0;
  const std::string file_name = std::string(base) + extension;
  // The parts must add up to the length of the input name, so a part that was cut shows by its
  // missing characters. All this is settled before anything is written.
  if (!split || std::strlen(directory) + file_name.size() != context->input_name.size() ||
      !BuildStreamHeader(file_name.c_str(), header)) {
    std::fprintf(report, "invalid filename \"%s\"\n", input_name);
    return 1;
  }
  // Cleared so that a failed write that sets no error code can be recognised below and reported as
  // an I/O error.
  errno = 0;
  if (std::fwrite(header, sizeof header, 1, context->output) != 1 ||
      std::fflush(context->output) != 0) {
    if (errno == 0) fs::SetLastError(EIO);
    std::fprintf(report, "Cannot write stream header information into output file \"%s\": %s\n",
                 context->output_name.c_str(), fs::LastErrorText());
    return 1;
  }

  const char* path_value = FindOption(context->argc, context->argv, "-path");
  if (path_value == nullptr) {
    std::fprintf(report,
                 "Error: No path given for streamed audio files (Use option \"-path pathname\"\n");
    return 1;
  }
  std::string path(path_value);
  // The join below adds its own backslash, so "stream", "stream/" and "stream\" lead to the same
  // target. Only one separator is dropped.
  if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  // Measured after the separator is gone: 1023 characters and a trailing backslash still pass.
  if (path.size() + 1 > kStreamPathCapacity) {
    std::fprintf(report, "streaming path too long (at most %zu characters): \"%s\"\n",
                 kStreamPathCapacity - 1, path_value);
    return 1;
  }
  const std::string streamed = path + "\\" + file_name;

  const bool autocopy = FindOption(context->argc, context->argv, "-autocopy ") != nullptr;
  if (std::FILE* present = fs::OpenFile(streamed.c_str(), "rb")) {
    const uint64_t present_size = SizeOf(present);
    const uint64_t input_size = context->input_file_size;
    if (autocopy) {
      // The sizes are compared first, so the contents are read only when they agree.
      const bool same = present_size == input_size && context->input != nullptr &&
                        SameContent(context->input, present);
      std::fclose(present);
      return same ? 0 : CopyToStreamDirectory(context, streamed.c_str());
    }
    std::fclose(present);
    if (input_size != 0) {
      // The sizes are unsigned, so the smaller is taken from the larger; the other way round would
      // wrap to a huge number.
      const uint64_t difference =
          present_size > input_size ? present_size - input_size : input_size - present_size;
      // The percentage is rounded down: 100 bytes for an input of 110 give 1000 / 110 = 9 and no
      // warning, 120 bytes for 100 give 20. The test for an empty input above keeps this from
      // dividing by zero.
      if (difference * 100 / input_size > 10) {
        std::fprintf(report,
                     "Warning: the streamed audio file in the sound directory differs in size "
                     "from the original by more than 10%%!\n   [%s: %u Byte -> %s: %llu Byte]\n",
                     input_name, context->input_file_size, streamed.c_str(),
                     static_cast<unsigned long long>(present_size));
      }
    }
    return 0;
  }

  // Reached whenever the copy could not be opened, whatever the reason.
  if (autocopy) return CopyToStreamDirectory(context, streamed.c_str());
  std::fprintf(report,
               "Warning: you MUST copy the audio file into the streamed audio directory!\n"
               "   [%s -> %s]\n",
               input_name, streamed.c_str());
  std::fprintf(report, "Note: Use the option \"-autocopy\" to automatically copy files if "
                       "necessary\n");
  return 1;
}

int CopyToStreamDirectory(WaveCompileContext* context, const char* target) {
  const char* input_name = context->input_name.c_str();
  std::string temporary;
  std::FILE* out = CreateTemporaryBeside(target, true, &temporary);
  std::unique_ptr<uint8_t[]> buffer;
  uint64_t total = 0;
  bool ok = context->input != nullptr && out != nullptr;
  if (ok) {
    buffer.reset(new (std::nothrow) uint8_t[kCopyBuffer]);
    if (!buffer) {
      fs::SetLastError(ENOMEM);
      ok = false;
    }
  }
  // SameContent may already have read part or all of the input.
  if (ok && std::fseek(context->input, 0, SEEK_SET) != 0) ok = false;
  while (ok) {
    const size_t got = std::fread(buffer.get(), 1, kCopyBuffer, context->input);
    if (got < kCopyBuffer && std::ferror(context->input)) {
      ok = false;
      break;
    }
    if (std::fwrite(buffer.get(), 1, got, out) != got) {
      ok = false;
      break;
    }
    total += got;
    // Tested after the write, so the last, partly filled block is not lost.
    if (got < kCopyBuffer) break;
  }
  buffer.reset();
  int error = errno;  // why the copy failed, before closing can change it
  // Closing writes out what is still buffered, so a full disk may show only here. The error of an
  // earlier failure is kept, since it is the real cause.
  if (out != nullptr && std::fclose(out) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok && fs::RenameFileOver(temporary.c_str(), target) != 0) {
    error = errno;
    ok = false;
  }

  if (!ok) {
    // A partial copy would later pass for the streamed sound.
    if (out != nullptr) fs::RemoveFile(temporary.c_str());
    // The cleanup may have changed the error code, so the saved cause is put back before its text
    // is asked for.
    fs::SetLastError(error);
    std::fprintf(context->report, "Unable to copy '%s' to '%s' : %s\n", input_name, target,
                 fs::LastErrorText());
    return 1;
  }
  std::fclose(context->input);
  context->input = nullptr;
  std::fprintf(context->report, "Note: copied %u KB from '%s' to '%s'\n",
               static_cast<unsigned>(total / 1024), input_name, target);
  return 0;
}
