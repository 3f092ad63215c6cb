#include "tools/replace/walk.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <vector>

#include "platform/fs/fs.h"

namespace {

// Writes one report line. The last error stays what it was, for whoever reports it next.
__attribute__((format(printf, 2, 3))) void Report(ReplaceRun* run, const char* format, ...) {
  const int error = errno;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(run->report, format, arguments);
  va_end(arguments);
  errno = error;
}

int Failed(ReplaceRun* run, int result) {
  ++run->failures;
  return result;
}

bool EndsWith(const std::string& text, const char* ending) {
  const size_t length = std::char_traits<char>::length(ending);
  return text.size() >= length && text.compare(text.size() - length, length, ending) == 0;
}

// Reads the open file `stream` of `path` whole into `buffer`. Returns 0 with the content in
// `buffer` (an empty file gives no buffer: buffer->data() is null), or 1 after reporting.
int ReadWholeFile(ReplaceRun* run, const std::string& path, std::FILE* stream,
                  TextBuffer* buffer) {
  // The content goes straight into the buffer in one request, with no stream buffer between.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  long end = -1;
  if (std::fseek(stream, 0, SEEK_END) != 0 || (end = std::ftell(stream)) < 0 ||
      std::fseek(stream, 0, SEEK_SET) != 0) {
    Report(run, "Cannot read from '%s': %s\n", path.c_str(), fs::LastErrorText());
    return 1;
  }
  if (end == 0) return 0;

  const auto length = static_cast<unsigned long>(end);
  size_t capacity = 0;
  if (length > SIZE_MAX || !FileCapacity(length, &capacity) || !buffer->Allocate(capacity)) {
    Report(run, "Cannot allocate memory for file '%s'\n", path.c_str());
    return 1;
  }
  fs::SetLastError(0);
  if (std::fread(buffer->data(), 1, length, stream) < length) {
    // A file that ended early sets no error number of its own.
    if (errno == 0) fs::SetLastError(std::ferror(stream) ? EIO : ENODATA);
    Report(run, "Cannot read from '%s': %s\n", path.c_str(), fs::LastErrorText());
    return 1;
  }
  buffer->set_length(length);
  return 0;
}

}  // namespace

bool IsSkippedDirectory(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  const size_t start = separator == std::string::npos ? 0 : separator + 1;
  return path.compare(start, 3, "Old") == 0 || path.compare(start, 3, "old") == 0;
}

bool IsPickedFile(const std::string& path) {
  static const char* const kEndings[] = {".cpp", ".h",    ".man", ".bas", ".htm",
                                         ".html", ".txt", ".cc",  ".rc"};
  for (const char* ending : kEndings) {
    if (EndsWith(path, ending)) return true;
  }
  return path.find('.') == std::string::npos;
}

int ProcessDirectory(ReplaceRun* run, const std::string& path) {
  if (IsSkippedDirectory(path)) return 0;
  if (path.size() > kPathLimit) {
    fs::SetLastError(ENAMETOOLONG);
    Report(run, "Unable to process directory '%s': %s\n", path.c_str(), fs::LastErrorText());
    return Failed(run, 1);
  }

  // The whole listing is taken first: rewriting files renames them inside this directory,
  // and a listing that is still being read could meet a renamed file a second time.
  std::vector<fs::DirectoryEntry> entries;
  switch (run->files->ListDirectory(path.c_str(), &entries)) {
    case fs::ListResult::Listed:
      break;
    case fs::ListResult::CannotEnter:
      Report(run, "Unable to process directory '%s': %s\n", path.c_str(), fs::LastErrorText());
      return Failed(run, 1);
    case fs::ListResult::CannotList:
      Report(run, "Unable to read directory '%s'\n", path.c_str());
      return Failed(run, -1);
  }

  for (const fs::DirectoryEntry& entry : entries) {
    const std::string child = path + "/" + entry.name;
    if (entry.attributes == fs::kAttributeDirectory) {
      if (entry.name == "." || entry.name == "..") continue;
      ProcessDirectory(run, child);
    } else {
      ProcessFile(run, child);
    }
  }
  return 0;
}

int ProcessFile(ReplaceRun* run, const std::string& path) {
  if (!IsPickedFile(path)) return 0;
  if (path.size() > kPathLimit) {
    fs::SetLastError(ENAMETOOLONG);
    Report(run, "Unable to open file '%s': %s\n", path.c_str(), fs::LastErrorText());
    return Failed(run, 1);
  }

  std::FILE* stream = nullptr;
  switch (run->files->OpenRegularFile(path.c_str(), &stream)) {
    case fs::OpenResult::Opened:
      break;
    case fs::OpenResult::NotRegular:
      return 0;
    case fs::OpenResult::Failed:
      Report(run, "Unable to open file '%s': %s\n", path.c_str(), fs::LastErrorText());
      return Failed(run, 1);
  }
  TextBuffer buffer;
  const int read = ReadWholeFile(run, path, stream, &buffer);
  std::fclose(stream);
  if (read != 0) return Failed(run, 1);
  if (buffer.data() == nullptr) return 0;  // an empty file has nothing to replace

  const long long count = ReplaceInBuffer(&buffer, run->old_text, run->new_text, run->mode);
  if (count < 0) {
    Report(run, "Unable to process '%s' (Out of memory?)\n", path.c_str());
    return Failed(run, 1);
  }
  if (count == 0) return 0;

  Report(run, "%s: %lld occurrences replaced.\n", path.c_str(), count);
  switch (run->files->ReplaceFileContent(path.c_str(), buffer.data(), buffer.length())) {
    case fs::ReplaceResult::Replaced:
      return 0;
    case fs::ReplaceResult::CannotCreate:
      Report(run, "Unable to open file '%s' for writing: %s\n", path.c_str(),
             fs::LastErrorText());
      return Failed(run, 1);
    case fs::ReplaceResult::CannotWrite:
      Report(run, "Cannot write to '%s': %s\n", path.c_str(), fs::LastErrorText());
      return Failed(run, 1);
  }
  return Failed(run, 1);
}
