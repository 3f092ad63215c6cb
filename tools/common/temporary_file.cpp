#include "tools/common/temporary_file.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "platform/fs/fs.h"
#include "tools/common/file_names.h"

namespace {

constexpr int kTemporaryNameTries = 100;

// A starting point that differs between runs and between processes started together, so
// that two compilers writing into one folder rarely try the same name first.
uint32_t FirstPick(const void* place) {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  const auto address = reinterpret_cast<uintptr_t>(place);
  return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32) ^
         static_cast<uint32_t>(address);
}

}  // namespace

std::FILE* CreateTemporaryBeside(const char* target, bool create_folders, std::string* name) {
  std::string drive;
  std::string folder;
  fs::SplitPath(target, &drive, &folder, nullptr, nullptr);
  uint32_t pick = FirstPick(name);
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    char file_name[16];
    std::snprintf(file_name, sizeof file_name, "~%08x.tmp", static_cast<unsigned>(pick));
    *name = drive + folder + file_name;
    fs::SetLastError(0);
    std::FILE* stream = create_folders ? OpenFileCreatingPath(name->c_str(), "wbx")
                                       : fs::OpenFile(name->c_str(), "wbx");
    if (stream != nullptr) return stream;
    if (errno != EEXIST) return nullptr;
    pick = pick * 1664525u + 1013904223u;  // the next of a full-period sequence
  }
  return nullptr;
}

bool IsTemporaryBesideName(const std::string& file_name) {
  constexpr size_t kDigits = 8;
  if (file_name.size() != 1 + kDigits + 4 || file_name[0] != '~') return false;
  for (size_t i = 1; i <= kDigits; ++i) {
    if (std::isxdigit(static_cast<unsigned char>(file_name[i])) == 0) return false;
  }
  const char* extension = ".tmp";
  for (size_t i = 0; i < 4; ++i) {
    const unsigned char c = static_cast<unsigned char>(file_name[1 + kDigits + i]);
    if (std::tolower(c) != extension[i]) return false;
  }
  return true;
}
