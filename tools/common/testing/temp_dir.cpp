/*
 * Gives a test a directory of its own under the system's temporary folder and removes it with its
 * contents when the object ends. The methods take names relative to that directory and resolve
 * them through At. Files are read and written in binary mode, so line endings reach a test
 * unchanged.
 */
#include "tools/common/testing/temp_dir.h"

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

// A file that cannot be opened gives an empty string, the same as an empty file.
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
    // Only the first eight of the sixteen digits are used: 0123456789abcdef gives
    // zor-test-01234567.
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
  std::error_code ignored;
  // A test may have taken away the owner's rights to the directory, which would block removal of
  // its entries.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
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
  // symlink_status looks at the link itself, so a dangling link counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(At(relative)));
}
