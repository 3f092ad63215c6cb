#include "tools/common/file_names.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/fs/fs.h"
#include "tools/common/tool_context.h"

namespace {

// Copies `count` characters of `text` into a caller buffer, cut to its size less one.
void CopyCut(char* buffer, size_t size, const char* text, size_t count) {
  if (buffer == nullptr || size == 0) return;
  if (count > size - 1) count = size - 1;
  std::memcpy(buffer, text, count);
  buffer[count] = '\0';
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

int SplitFilename(const char* path, char* directory, size_t directory_size, char* base,
                  size_t base_size, char* extension, size_t extension_size) {
  CopyCut(directory, directory_size, "", 0);
  CopyCut(base, base_size, "", 0);
  CopyCut(extension, extension_size, "", 0);
  if (path == nullptr) return 1;

  size_t length = std::strlen(path);
  size_t dot = length;          // start of the extension; length when there is none
  size_t component = 0;         // start of the final component
  bool has_component = true;
  // Walk back from the last character, never examining the first one.
  for (size_t i = length; i-- > 1;) {
    if (IsSeparator(path[i])) {
      component = i + 1;
      has_component = i + 1 < length;
      break;
    }
    if (path[i] == '.' && dot == length) dot = i;
  }

  if (!has_component) {
    CopyCut(directory, directory_size, path, length);
    return 0;
  }
  CopyCut(directory, directory_size, path, component);
  CopyCut(base, base_size, path + component, dot - component);
  CopyCut(extension, extension_size, path + dot, length - dot);
  return 0;
}

int MakeDirectoryPath(const char* path) {
  if (path == nullptr || path[0] == '\0') return 1;
  std::string directory(path);
  if (IsSeparator(directory.back())) directory.pop_back();
  if (directory.empty()) return 1;

  switch (fs::CreateOneDirectory(directory.c_str())) {
    case fs::DirectoryResult::Created:
    case fs::DirectoryResult::AlreadyExists:
      return 0;
    case fs::DirectoryResult::OtherError:
      return 1;
    case fs::DirectoryResult::PathNotFound:
      break;
  }

  std::string drive;
  std::string parent_directory;
  fs::SplitPath(directory.c_str(), &drive, &parent_directory, nullptr, nullptr);
  if (parent_directory.empty()) return 1;
  parent_directory.pop_back();  // its trailing separator
  if (MakeDirectoryPath((drive + parent_directory).c_str()) != 0) return 1;
  fs::DirectoryResult again = fs::CreateOneDirectory(directory.c_str());
  return again == fs::DirectoryResult::Created ? 0 : 1;
}

std::FILE* OpenFileCreatingPath(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) {
    fs::SetLastError(EINVAL);
    return nullptr;
  }
  bool writing = mode[0] == 'w' || (mode[0] != '\0' && mode[1] == '+');
  if (writing) {
    // Measure the directory part first so that an overlong one is refused, never cut. The
    // buffer holds the drive too (Win32 splitting takes it off the directory).
    std::string drive;
    std::string whole_directory;
    fs::SplitPath(path, &drive, &whole_directory, nullptr, nullptr);
    char directory[kFileNameCapacity];
    if (drive.size() + whole_directory.size() + 1 > sizeof directory) {
      fs::SetLastError(ENAMETOOLONG);
      return nullptr;
    }
    SplitFilename(path, directory, sizeof directory, nullptr, 0, nullptr, 0);
    if (directory[0] != '\0') MakeDirectoryPath(directory);
  }
  return fs::OpenFile(path, mode);
}
