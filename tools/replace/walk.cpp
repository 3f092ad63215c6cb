/*
 * Walks a directory tree and replaces text in the files it picks, reaching directories and files
 * through `run->files`. ProcessDirectory takes a listing, calls itself for plain subdirectories
 * and gives other entries to ProcessFile, which reads the file whole, has ReplaceInBuffer change
 * it in memory and writes it back only if something was replaced. The ReplaceRun passed down
 * carries the settings, the failure count and the held report lines. Messages quote the last error
 * number, so it has to survive from the failing call to the Report that names it. FlushReport must
 * follow the last Report, or lines may still be held.
 */
#include "tools/replace/walk.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/fs/fs.h"

namespace {

// Called once where a failure arises. Callers further up ignore the result of their children, so
// no failure is counted twice.
int Failed(ReplaceRun* run, int result) {
  ++run->failures;
  return result;
}

// The size is compared first because `text.size() - length` would wrap for a text shorter than the
// ending.
bool EndsWith(const std::string& text, const char* ending) {
  const size_t length = std::char_traits<char>::length(ending);
  return text.size() >= length && text.compare(text.size() - length, length, ending) == 0;
}

// Reads the open file `file` of `path` whole into `buffer`. Returns 0 with the content in
// `buffer` (an empty file gives no buffer: buffer->data() is null), or 1 after reporting.
int ReadWholeFile(ReplaceRun* run, const std::string& path, fs::ReadableFile* file,
                  TextBuffer* buffer) {
  const long long end = file->Size();
  if (end < 0) {
    Report(run, true, "Cannot read from '%s': %s\n", path.c_str(), fs::LastErrorText());
    return 1;
  }
  // Nothing is allocated here, and ProcessFile recognizes an empty file by that null buffer.
  if (end == 0) return 0;

  const auto length = static_cast<unsigned long long>(end);
  size_t capacity = 0;
  // The order matters: the cast is sound only once the length is known to fit size_t, and Allocate
  // needs the capacity that FileCapacity has just filled in.
  if (length > SIZE_MAX || !FileCapacity(static_cast<size_t>(length), &capacity) ||
      !buffer->Allocate(capacity)) {
    Report(run, true, "Cannot allocate memory for file '%s'\n", path.c_str());
    return 1;
  }
  // The whole length is asked for at once; a file read in pieces takes further requests.
  size_t done = 0;
  while (done < length) {
    const long long count = file->Read(buffer->data() + done, static_cast<size_t>(length) - done);
    // A count of 0 has to end the loop as well, since `done` would no longer advance.
    if (count <= 0) {
      // A file that ended early sets no error number of its own.
      if (count == 0) fs::SetLastError(ENODATA);
      Report(run, true, "Cannot read from '%s': %s\n", path.c_str(), fs::LastErrorText());
      return 1;
    }
    done += static_cast<size_t>(count);
  }
  buffer->set_length(static_cast<size_t>(length));
  return 0;
}

}  // namespace

// The error number is saved before anything else, because allocating, formatting and writing may
// all change it.
void Report(ReplaceRun* run, bool failure, const char* format, ...) {
  const int error = errno;
  if (run->held == nullptr) run->held = std::make_unique<fs::HeldOutput>(run->report);
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length without the terminator, so 511 characters still fit in `line` and
  // 512 do not. A negative result, a formatting error, adds no line.
  if (length >= 0 && static_cast<size_t>(length) < sizeof line) {
    run->held->Write(line, static_cast<size_t>(length));
  } else if (length >= 0) {
    // A line with a long path: formatted again at its full length.
    std::string whole(static_cast<size_t>(length) + 1, '\0');
    // The first vsnprintf used up the argument list, so it must be started afresh.
    va_start(arguments, format);
    std::vsnprintf(&whole[0], whole.size(), format, arguments);
    va_end(arguments);
    run->held->Write(whole.data(), static_cast<size_t>(length));
  }
  // The check follows the write, so a piece can exceed the limit by part of a line: with 100-byte
  // lines, the 164th brings the total to 16400 and sends it out.
  if (failure || run->held->held() >= kHeldReportBytes) run->held->Flush();
  errno = error;
}

void FlushReport(ReplaceRun* run) {
  // `held` is null until the first Report, and then only the stream itself needs flushing.
  if (run->held != nullptr) {
    run->held->Flush();
  } else {
    const int error = errno;
    std::fflush(run->report);
    errno = error;
  }
}

bool IsSkippedDirectory(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  const size_t start = separator == std::string::npos ? 0 : separator + 1;
  // For a path ending in a separator, `start` equals the size; compare accepts that and sees an
  // empty component, so "t/" is not skipped.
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
  // Tested before the length, so a skipped directory is not reported even when its path is too
  // long.
  if (IsSkippedDirectory(path)) return 0;
  if (path.size() > kPathLimit) {
    // No call has failed here, so the number is set by hand; otherwise the message would show an
    // error left from earlier.
    fs::SetLastError(ENAMETOOLONG);
    Report(run, true, "Unable to process directory '%s': %s\n", path.c_str(),
           fs::LastErrorText());
    return Failed(run, 1);
  }

  // The whole listing is taken first: rewriting files renames them inside this directory,
  // and a listing that is still being read could meet a renamed file a second time.
  fs::Directory directory;
  std::vector<fs::DirectoryEntry> entries;
  switch (run->files->OpenDirectory(path.c_str(), &directory, &entries)) {
    case fs::ListResult::Listed:
      break;
    case fs::ListResult::CannotEnter:
      Report(run, true, "Unable to process directory '%s': %s\n", path.c_str(),
             fs::LastErrorText());
      return Failed(run, 1);
    case fs::ListResult::CannotList:
      Report(run, true, "Unable to read directory '%s'\n", path.c_str());
      return Failed(run, -1);
  }

  std::string child;
  for (const fs::DirectoryEntry& entry : entries) {
    child.assign(path).append(1, '/').append(entry.name);
    // This compares the whole value, not one bit: a link that also carries the directory attribute
    // goes to ProcessFile, so the walk does not descend through it.
    if (entry.attributes == fs::kAttributeDirectory) {
      if (entry.name == "." || entry.name == "..") continue;
      ProcessDirectory(run, child);
    } else {
      ProcessFile(run, directory, entry, child);
    }
  }
  return 0;
}

int ProcessFile(ReplaceRun* run, const std::string& path) {
  const size_t slash = path.find_last_of('/');
  fs::Directory directory;
  // "t/sub/a.txt" becomes directory "t/sub" and entry "a.txt". Only "/" splits here, although
  // IsSkippedDirectory also splits at a backslash.
  directory.Name(slash == std::string::npos ? "." : path.substr(0, slash));
  fs::DirectoryEntry entry;
  entry.name = slash == std::string::npos ? path : path.substr(slash + 1);
  return ProcessFile(run, directory, entry, path);
}

int ProcessFile(ReplaceRun* run, const fs::Directory& directory, const fs::DirectoryEntry& entry,
                const std::string& path) {
  // Comes first, so that an overlong path is reported only for a file that would have been worked
  // on.
  if (!IsPickedFile(path)) return 0;
  if (path.size() > kPathLimit) {
    fs::SetLastError(ENAMETOOLONG);
    Report(run, true, "Unable to open file '%s': %s\n", path.c_str(), fs::LastErrorText());
    return Failed(run, 1);
  }

  std::unique_ptr<fs::ReadableFile> file;
  switch (run->files->OpenEntry(directory, entry, &file)) {
    case fs::OpenResult::Opened:
      break;
    case fs::OpenResult::NotRegular:
      return 0;
    case fs::OpenResult::Failed:
      Report(run, true, "Unable to open file '%s': %s\n", path.c_str(), fs::LastErrorText());
      return Failed(run, 1);
  }
  TextBuffer buffer;
  const int read = ReadWholeFile(run, path, file.get(), &buffer);
  // Closed before the file is replaced, on failure too. The object itself stays alive, because
  // ReplaceEntryContent is given it below. Any read error has already been reported, so closing
  // cannot spoil its text.
  file->Close();
  if (read != 0) return Failed(run, 1);
  if (buffer.data() == nullptr) return 0;  // an empty file has nothing to replace

  const long long count = ReplaceInBuffer(&buffer, run->old_text, run->new_text, run->mode);
  if (count < 0) {
    Report(run, true, "Unable to process '%s' (Out of memory?)\n", path.c_str());
    return Failed(run, 1);
  }
  if (count == 0) return 0;

  // Reported before writing, so if the write fails the report has this line followed by the
  // failure.
  Report(run, false, "%s: %lld occurrences replaced.\n", path.c_str(), count);
  // What the open file said of its permission bits and owner goes with it.
  switch (run->files->ReplaceEntryContent(directory, entry.name, file.get(), buffer.data(),
                                          buffer.length())) {
    case fs::ReplaceResult::Replaced:
      return 0;
    case fs::ReplaceResult::CannotCreate:
      Report(run, true, "Unable to open file '%s' for writing: %s\n", path.c_str(),
             fs::LastErrorText());
      return Failed(run, 1);
    case fs::ReplaceResult::CannotWrite:
      Report(run, true, "Cannot write to '%s': %s\n", path.c_str(), fs::LastErrorText());
      return Failed(run, 1);
  }
  // Reached only if the service returns a value outside the three cases.
  return Failed(run, 1);
}
