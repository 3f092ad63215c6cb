#include "platform/testing/temp_dir.h"

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

namespace {

// The runtime's directory listing, and std::filesystem's over it, fails on names beyond 260
// characters, which the name capacity tests make: the listing and the removal below go to the
// system's wide calls with the long-name prefix instead.
std::wstring LongName(const std::string& name) {
  std::wstring wide(name.size() + 1, L'\0');  // a character of the code page never needs two
  MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
  std::wstring full(wide.size() + MAX_PATH, L'\0');
  full.resize(GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr));
  return L"\\\\?\\" + full;
}

struct Entry {
  std::wstring name;  // the whole long name
  DWORD attributes;
};

// Every entry of `directory` (a long name) but "." and "..".
std::vector<Entry> Entries(const std::wstring& directory) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW((directory + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") {
      entries.push_back({directory + L"\\" + name, found.dwFileAttributes});
    }
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return entries;
}

// Removes `directory` (a long name) with everything in it, read-only files included; a link
// is removed, never followed.
void RemoveTree(const std::wstring& directory) {
  for (const Entry& entry : Entries(directory)) {
    SetFileAttributesW(entry.name.c_str(), FILE_ATTRIBUTE_NORMAL);
    const bool link = (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      DeleteFileW(entry.name.c_str());
    } else if (link) {
      RemoveDirectoryW(entry.name.c_str());
    } else {
      RemoveTree(entry.name);
    }
  }
  RemoveDirectoryW(directory.c_str());
}

}  // namespace

size_t CountEntries(const std::string& directory) {
  return Entries(LongName(directory)).size();
}

#else

size_t CountEntries(const std::string& directory) {
  auto entries = std::filesystem::directory_iterator(directory);
  return static_cast<size_t>(
      std::distance(std::filesystem::begin(entries), std::filesystem::end(entries)));
}

#endif

std::string Slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempDir::TempDir() {
  // create_directory fails on a name that exists, so each directory is this object's own.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    const std::filesystem::path candidate = base / ("zor-test-" + std::string(suffix, 8));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
#ifdef _WIN32
  RemoveTree(LongName(path_));
#else
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
#endif
}

void TempDir::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  std::filesystem::path name = At(relative);
  std::filesystem::create_directories(name.parent_path());
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TempDir::Read(const std::string& relative) const {
  std::string bytes = Slurp(At(relative));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string TempDir::ReadText(const std::string& relative) const { return Slurp(At(relative)); }

bool TempDir::Exists(const std::string& relative) const {
  return std::filesystem::exists(std::filesystem::symlink_status(At(relative)));
}
