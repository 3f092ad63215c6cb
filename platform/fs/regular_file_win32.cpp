// Regular files of regular_file.h over Win32: disk files only, opened without following
// reparse points, and the replacement through a temporary file moved over the original that
// the console control handler removes when the process is ended while it exists.
#include "platform/fs/regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/fs/win32_error.h"

namespace fs {
namespace {

constexpr DWORD kNotRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The temporary file in flight, for the console control handler, which runs on a thread of
// its own: its name and whether it exists, both changed only under the lock.
SRWLOCK in_flight_lock = SRWLOCK_INIT;
char in_flight_name[MAX_PATH];
bool in_flight = false;
void (*replace_hook)(const char*) = nullptr;
HeldOutput* held_output = nullptr;  // the one the handler writes out, changed under the lock

// Removes the temporary file in flight; the default handler, next, ends the process. The
// lock stays taken, so no further temporary file is made meanwhile.
BOOL WINAPI OnConsoleControl(DWORD) {
  AcquireSRWLockExclusive(&in_flight_lock);
  if (in_flight) DeleteFileA(in_flight_name);
  in_flight = false;
  if (held_output != nullptr) held_output->WriteOutAtEnd();
  return FALSE;
}

void InstallConsoleHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

// Creates a new temporary file in `directory` (empty, or ending in a separator or a drive's
// colon) with the attribute bits `attributes`, records it as in flight and returns its
// handle, or INVALID_HANDLE_VALUE with the system's error code in `*code`. It may be read,
// and deleted by the handler, while it is open.
HANDLE CreateTemporaryFile(const std::string& directory, DWORD attributes, DWORD* code) {
  InstallConsoleHandler();
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    ++serial;
    const unsigned long mixed = GetCurrentProcessId() * 40503ul + GetTickCount() + serial * 7919ul;
    std::snprintf(suffix, sizeof suffix, "%06lx", mixed & 0xfffffful);
    const std::string name = directory + ".replace-" + suffix;
    if (name.size() >= sizeof in_flight_name) {
      *code = ERROR_FILENAME_EXCED_RANGE;
      return INVALID_HANDLE_VALUE;
    }
    AcquireSRWLockExclusive(&in_flight_lock);
    const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    attributes, nullptr);
    const DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE) {
      std::memcpy(in_flight_name, name.c_str(), name.size() + 1);
      in_flight = true;
    }
    ReleaseSRWLockExclusive(&in_flight_lock);
    if (file != INVALID_HANDLE_VALUE) return file;
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      *code = error;
      return INVALID_HANDLE_VALUE;
    }
  }
  *code = ERROR_FILE_EXISTS;
  return INVALID_HANDLE_VALUE;
}

// Deletes the temporary file in flight.
void DropTemporaryFile() {
  AcquireSRWLockExclusive(&in_flight_lock);
  if (in_flight) DeleteFileA(in_flight_name);
  in_flight = false;
  ReleaseSRWLockExclusive(&in_flight_lock);
}

// Writes all `size` bytes to `file`. Returns false when that fails, GetLastError saying why.
bool WriteAll(HANDLE file, const char* data, size_t size) {
  while (size > 0) {
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

// Writes `size` bytes at `data` to a new temporary file in `directory` (empty, or ending in a
// separator or a drive's colon) with the attribute bits `wanted`, which then takes the place
// of the file `name`. With `flush` the content is on the disk before the move. Returns the
// step that failed, with the system's error code in `*code`, or Written.
WriteStep WriteThroughTemporary(const char* name, const std::string& directory, DWORD wanted,
                                const void* data, size_t size, bool flush, DWORD* code) {
  HANDLE file = CreateTemporaryFile(directory, wanted, code);
  if (file == INVALID_HANDLE_VALUE) return WriteStep::Create;

  bool written = WriteAll(file, static_cast<const char*>(data), size);
  if (written && flush && !FlushFileBuffers(file)) written = false;
  if (!written) *code = GetLastError();
  if (written && replace_hook != nullptr) replace_hook(in_flight_name);
  if (!CloseHandle(file) && written) {
    written = false;
    *code = GetLastError();
  }
  if (!written) {
    DropTemporaryFile();
    return WriteStep::Write;
  }

  AcquireSRWLockExclusive(&in_flight_lock);
  const bool moved = MoveFileExA(in_flight_name, name, MOVEFILE_REPLACE_EXISTING) != 0;
  *code = GetLastError();
  if (!moved) DeleteFileA(in_flight_name);
  in_flight = false;
  ReleaseSRWLockExclusive(&in_flight_lock);
  if (!moved) return WriteStep::Move;
  // The system may add the archive bit to a new or renamed file: the original's word again.
  // The content is in place whatever this does.
  if (GetFileAttributesA(name) != wanted) SetFileAttributesA(name, wanted);
  return WriteStep::Written;
}

// The directory part of `name`, with its final separator or drive colon ("" for a bare name).
std::string DirectoryPrefix(const char* name) {
  const std::string whole(name);
  const size_t separator = whole.find_last_of("\\/:");
  return separator == std::string::npos ? "" : whole.substr(0, separator + 1);
}

// Looks at the file `name` before it is written: sets `*exists`, and for an existing file the
// attribute bits its replacement gets in `*wanted`. Returns Written when it may be written,
// else the step that refuses it with the system's error code in `*code`.
WriteStep LookBeforeWriting(const char* name, bool* exists, DWORD* wanted, DWORD* code) {
  *wanted = FILE_ATTRIBUTE_NORMAL;
  const DWORD attributes = GetFileAttributesA(name);
  *exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!*exists) {
    *code = GetLastError();
    return WriteStep::Written;
  }
  // Where the file itself could not be opened for writing (read-only, a directory, access
  // refused), it is not rewritten either.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    *code = ERROR_ACCESS_DENIED;
    return WriteStep::Create;
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    *code = ERROR_ACCESS_DENIED;
    return WriteStep::ReadOnly;
  }
  const HANDLE probe =
      CreateFileA(name, GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    *code = GetLastError();
    return *code == ERROR_ACCESS_DENIED ? WriteStep::ReadOnly : WriteStep::Create;
  }
  CloseHandle(probe);
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD kept = attributes & kKept;
  *wanted = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
  return WriteStep::Written;
}

// A file open through the runtime's stream, unbuffered: its length found by seeking to the
// end and back.
class StreamFile : public ReadableFile {
 public:
  explicit StreamFile(std::FILE* stream) : stream_(stream) {
    std::setvbuf(stream_, nullptr, _IONBF, 0);
  }
  ~StreamFile() override { Close(); }
  StreamFile(const StreamFile&) = delete;
  StreamFile& operator=(const StreamFile&) = delete;

  long long Size() override {
    if (std::fseek(stream_, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(stream_);
    if (end < 0 || std::fseek(stream_, 0, SEEK_SET) != 0) return -1;
    return end;
  }
  long long Read(void* data, size_t size) override {
    const size_t count = std::fread(data, 1, size, stream_);
    if (count == 0 && std::ferror(stream_)) {
      if (errno == 0) errno = EIO;
      return -1;
    }
    return static_cast<long long>(count);
  }
  void Close() override {
    if (stream_ == nullptr) return;
    const int error = errno;
    std::fclose(stream_);
    stream_ = nullptr;
    errno = error;
  }

 private:
  std::FILE* stream_;
};

}  // namespace

OpenResult OpenRegularFile(const char* name, std::FILE** stream) {
  *stream = nullptr;
  const DWORD attributes = GetFileAttributesA(name);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    SetErrnoFromLastWin32Error();
    return OpenResult::Failed;
  }
  if ((attributes & kNotRegular) != 0) return OpenResult::NotRegular;

  // The name may have been replaced since, or name a device: look again at what is open.
  const HANDLE file = CreateFileA(name, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    SetErrnoFromLastWin32Error();
    return OpenResult::Failed;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & kNotRegular) != 0) {
    CloseHandle(file);
    return OpenResult::NotRegular;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    return OpenResult::Failed;
  }
  *stream = _fdopen(fd, "rb");
  if (*stream == nullptr) {
    const int error = errno;
    _close(fd);
    errno = error;
    return OpenResult::Failed;
  }
  return OpenResult::Opened;
}

ReplaceResult ReplaceFileContent(const char* name, const void* data, size_t size) {
  bool exists = false;
  DWORD wanted = FILE_ATTRIBUTE_NORMAL;
  DWORD code = 0;
  WriteStep step = LookBeforeWriting(name, &exists, &wanted, &code);
  if (step == WriteStep::Written && !exists) step = WriteStep::Create;
  if (step == WriteStep::Written) {
    step = WriteThroughTemporary(name, DirectoryPrefix(name), wanted, data, size, false, &code);
  }
  switch (step) {
    case WriteStep::Written:
      return ReplaceResult::Replaced;
    case WriteStep::ReadOnly:
    case WriteStep::Create:
      errno = ErrnoFromWin32(code);
      return ReplaceResult::CannotCreate;
    case WriteStep::Write:
    case WriteStep::Move:
      break;
  }
  errno = ErrnoFromWin32(code);
  return ReplaceResult::CannotWrite;
}

WriteResult WriteFileThroughTemporary(const char* name, const void* data, size_t size) {
  WriteResult result;
  bool exists = false;
  DWORD wanted = FILE_ATTRIBUTE_NORMAL;
  DWORD code = 0;
  result.step = LookBeforeWriting(name, &exists, &wanted, &code);
  if (result.written()) {
    result.step =
        WriteThroughTemporary(name, DirectoryPrefix(name), wanted, data, size, true, &code);
  }
  if (!result.written()) {
    result.error = ErrnoFromWin32(code);
    result.reason = Win32ErrorText(code);
    errno = result.error;
  }
  return result;
}

OpenResult OpenEntry(const Directory& directory, const DirectoryEntry& entry,
                     std::unique_ptr<ReadableFile>* file) {
  file->reset();
  std::FILE* stream = nullptr;
  const OpenResult result =
      OpenRegularFile((directory.path() + "/" + entry.name).c_str(), &stream);
  if (result == OpenResult::Opened) file->reset(new StreamFile(stream));
  return result;
}

ReplaceResult ReplaceEntryContent(const Directory& directory, const std::string& name,
                                  const ReadableFile*, const void* data, size_t size) {
  return ReplaceFileContent((directory.path() + "/" + name).c_str(), data, size);
}

void SetReplaceHook(void (*hook)(const char* temporary_name)) { replace_hook = hook; }

HeldOutput::HeldOutput(std::FILE* stream) : stream_(stream), descriptor_(_fileno(stream)) {
  InstallConsoleHandler();
  AcquireSRWLockExclusive(&in_flight_lock);
  held_output = this;
  ReleaseSRWLockExclusive(&in_flight_lock);
}

HeldOutput::~HeldOutput() {
  Flush();
  AcquireSRWLockExclusive(&in_flight_lock);
  if (held_output == this) held_output = nullptr;
  ReleaseSRWLockExclusive(&in_flight_lock);
}

void HeldOutput::Flush() {
  const int error = errno;
  // The handler, on a thread of its own, waits meanwhile.
  AcquireSRWLockExclusive(&in_flight_lock);
  if (length_ > 0) std::fwrite(data_, 1, held(), stream_);
  length_ = 0;
  ReleaseSRWLockExclusive(&in_flight_lock);
  std::fflush(stream_);
  errno = error;
}

void HeldOutput::WriteOutAtEnd() {
  // At most kCapacity bytes: the runtime writes them in one call.
  if (descriptor_ >= 0 && length_ > 0) _write(descriptor_, data_, static_cast<unsigned>(held()));
  length_ = 0;
}

}  // namespace fs
