// Regular files only: opening one for reading without following a link or blocking on a
// FIFO, and replacing one's content so that a failure, or a process interrupted or killed at
// any moment, leaves either the old content or the whole new one. Backends:
// regular_file_win32.cpp and regular_file_posix.cpp.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/fs/directory.h"

namespace fs {

enum class OpenResult { Opened, NotRegular, Failed };

// Opens the file `name` (a home-platform name, found as NativePath finds it) for reading raw
// bytes. Returns Opened with `*stream` set; NotRegular, with `*stream` null, when the name is
// a link (never followed: a symbolic link, or on Win32 any reparse point), a directory, a
// FIFO, a socket or a device; Failed with the last error set when it cannot be opened
// (missing, access refused).
OpenResult OpenRegularFile(const char* name, std::FILE** stream);

enum class ReplaceResult { Replaced, CannotCreate, CannotWrite };

// Replaces the content of the existing file `name` (a home-platform name, found as NativePath
// finds it) by the `size` bytes at `data`: they go to a new temporary file ".replace-XXXXXX"
// in the same directory, which then takes the original's place (rename; Win32: MoveFileExA
// with MOVEFILE_REPLACE_EXISTING). POSIX: the new file gets the original's permission bits
// and, where the system allows it, its owner; hard links to the old file keep the old
// content. Win32: the new file gets the original's attributes (hidden, system, archive...).
// Returns Replaced on success; CannotCreate when the file may not be written or the temporary
// file cannot be created; CannotWrite when writing, setting the permission bits, closing or
// renaming fails. After a failure the last error is set, `name` is untouched and no temporary
// file is left.
//
// While the temporary file exists, a SIGINT, SIGTERM or SIGHUP (Win32: a console Ctrl+C,
// Ctrl+Break or close) removes it before the process ends by the signal's default action;
// `name` is left as it was. Signals that the process ignores stay ignored.
ReplaceResult ReplaceFileContent(const char* name, const void* data, size_t size);

// Where writing a whole file through a temporary file stopped.
enum class WriteStep {
  Written,   // the file holds the new content
  ReadOnly,  // the file exists and may not be written (read-only, access refused)
  Create,    // the temporary file could not be made in the file's folder (a missing folder,
             // one that may not be written, a name too long, or a directory of that name)
  Write,     // writing, flushing or closing the temporary file failed (a full disk, say)
  Move,      // the temporary file could not take the file's place
};

// The outcome of WriteFileThroughTemporary.
struct WriteResult {
  WriteStep step = WriteStep::Written;
  int error = 0;       // the errno value of the failure; 0 when written
  std::string reason;  // the system's text for the failure (POSIX: strerror; Win32: the
                       // system's message for its error code); empty when written
  bool written() const { return step == WriteStep::Written; }
};

// Makes the `size` bytes at `data` the whole content of the file `name` (a home-platform
// name: found as NativePath finds it when it exists, else created as NativePathToCreate
// names it), which may exist or not. The bytes go to a new temporary file ".replace-XXXXXX"
// in the same folder (a short name, whatever the length of `name`), are written, flushed to
// the disk and closed, each step checked, and only then does the temporary file take the
// file's place, as ReplaceFileContent does; an existing file keeps its permission bits and
// owner (Win32: attributes) as there, a new one gets the defaults (POSIX: 0666 less the
// umask). On any failure the temporary file is removed, `name` is exactly as it was, and the
// result says at which step and why, with errno set to its `error`. The signals and console
// events of ReplaceFileContent remove the temporary file here as well.
WriteResult WriteFileThroughTemporary(const char* name, const void* data, size_t size);

// A regular file open for reading from its start.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Its length in bytes, or -1 with the last error set when that cannot be found.
  virtual long long Size() = 0;
  // Reads up to `size` bytes to `data`. Returns how many were read, 0 at the end of the file,
  // or -1 with the last error set.
  virtual long long Read(void* data, size_t size) = 0;
  // Lets the file go before the object does; nothing may be read after it.
  virtual void Close() = 0;
};

// Opens the entry `entry` of `directory` as OpenRegularFile opens the file of that name, with
// the same results and last errors, into `*file`. POSIX with a descriptor: relative to it, and
// an entry listed as Regular is opened without a look first (what is open is looked at
// before it is used); its Size costs no further call.
OpenResult OpenEntry(const Directory& directory, const DirectoryEntry& entry,
                     std::unique_ptr<ReadableFile>* file);

// Replaces the content of the entry `name` of `directory` as ReplaceFileContent replaces that
// of the file `directory.path()` + "/" + `name`, with the same results, last errors and
// cleaning up after signals. POSIX with a descriptor: relative to it; a temporary file whose
// whole path would be longer than the system's limit is refused (ENAMETOOLONG) as it is there;
// and `read_from`, the file as OpenEntry opened it for reading (closed or not), gives the
// permission bits and owner the new file gets without looking the name up again (nullptr:
// they are looked up). Win32 looks them up in any case.
ReplaceResult ReplaceEntryContent(const Directory& directory, const std::string& name,
                                  const ReadableFile* read_from, const void* data, size_t size);

// Output held back in memory and written to its stream in pieces, so that a line costs no
// write of its own, and written out by the handlers of ReplaceFileContent's signals (Win32:
// its console control handler) when the process is ended while something is held, so that
// nothing said is lost. The handlers write out the HeldOutput made last, while it lives.
class HeldOutput {
 public:
  // How much is held at most; more is written first.
  static constexpr size_t kCapacity = 32768;

  // Output to `stream`. The handlers write to its descriptor; a stream without one (in
  // memory) loses what is held when the process is ended.
  explicit HeldOutput(std::FILE* stream);
  // Writes what is held.
  ~HeldOutput();
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;

  // Holds the `size` bytes at `data`: what is held is written first when they do not fit,
  // and more than kCapacity bytes go to the stream at once. The last error stays.
  void Write(const char* data, size_t size) {
    if (size > kCapacity - held()) Flush();
    if (size > kCapacity) {
      const int error = errno;
      std::fwrite(data, 1, size, stream_);
      std::fflush(stream_);
      errno = error;
      return;
    }
    std::memcpy(data_ + held(), data, size);
    length_ = length_ + static_cast<long>(size);
  }
  // Writes what is held to the stream and flushes the stream. The last error stays.
  void Flush();
  // How many bytes are held.
  size_t held() const { return static_cast<size_t>(length_); }

  // For the handlers: writes what is held to the descriptor, as a handler may.
  void WriteOutAtEnd();

 private:
  std::FILE* stream_;
  int descriptor_;
  volatile long length_ = 0;  // set only after the bytes below it are in place
  char data_[kCapacity];
};

// For tests that interrupt a replacement: `hook` is called with the temporary file's name
// once the new content is in it, before it takes the original's place. nullptr removes it.
void SetReplaceHook(void (*hook)(const char* temporary_name));

}  // namespace fs
