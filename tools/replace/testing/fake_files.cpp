/*
 * Gives the walk's tests two file services whose answers they control. Both services log a call in
 * `calls` before acting on it, so a refused call still appears in the log. FaultyFiles looks up
 * the path in `faults`, then either sets errno and returns the failing result, hands out a
 * FakeFile whose trouble shows up only when it is measured or read, or passes the call on to the
 * real services. ListedTree answers from the listings the test filled in, and its entries all turn
 * out not to be regular files. Faults and listings have to be set before the walk starts, since
 * they are consulted at each call.
 */
#include "tools/replace/testing/fake_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>
#include <utility>

namespace {

// A file that claims to hold `size` bytes and delivers `content`, or fails.
class FakeFile : public fs::ReadableFile {
 public:
  FakeFile(long long size, std::string content, int size_error, int read_error)
      : size_(size), content_(std::move(content)), size_error_(size_error),
        read_error_(read_error) {}

  long long Size() override {
    // An error number of 0 means that the operation succeeds, here and in Read.
    if (size_error_ == 0) return size_;
    errno = size_error_;
    return -1;
  }
  long long Read(void* data, size_t size) override {
    if (read_error_ != 0) {
      errno = read_error_;
      return -1;
    }
    // `position_` never passes the end, so the subtraction cannot wrap. For ShortRead the walk
    // asks for 10 bytes and gets 3, then asks for 7 and gets 0, which it takes as an early end.
    const size_t taken = std::min(size, content_.size() - position_);
    std::memcpy(data, content_.data() + position_, taken);
    position_ += taken;
    return static_cast<long long>(taken);
  }
  void Close() override {}

 private:
  long long size_;
  std::string content_;
  int size_error_;
  int read_error_;
  size_t position_ = 0;
};

std::string EntryPath(const fs::Directory& directory, const std::string& name) {
  return directory.path() + "/" + name;
}

}  // namespace

// The match is on the exact text, so a fault for "t/a.txt" does not apply to "./t/a.txt". The
// pointer refers into `faults` and is valid only while that element stays there.
const Fault* FaultyFiles::FaultFor(const char* path) const {
  const auto found = faults.find(path);
  return found == faults.end() ? nullptr : &found->second;
}

fs::ListResult FaultyFiles::OpenDirectory(const char* path, fs::Directory* directory,
                                          std::vector<fs::DirectoryEntry>* entries) {
  calls.push_back(std::string("list ") + path);
  const Fault* fault = FaultFor(path);
  // Only the two listing faults act here; a path with another kind of fault is listed for real.
  if (fault != nullptr && *fault == Fault::CannotEnter) {
    errno = EACCES;
    return fs::ListResult::CannotEnter;
  }
  if (fault != nullptr && *fault == Fault::CannotList) {
    errno = EMFILE;
    return fs::ListResult::CannotList;
  }
  return real_.OpenDirectory(path, directory, entries);
}

fs::OpenResult FaultyFiles::OpenEntry(const fs::Directory& directory,
                                      const fs::DirectoryEntry& entry,
                                      std::unique_ptr<fs::ReadableFile>* file) {
  const std::string path = EntryPath(directory, entry.name);
  calls.push_back("open " + path);
  const Fault* fault = FaultFor(path.c_str());
  // CannotCreate has no case below, so a path without a fault reaches the default. The two
  // rewriting faults get there too: the file must open and read normally for the walk to come as
  // far as writing it.
  switch (fault == nullptr ? Fault::CannotCreate : *fault) {
    case Fault::OpenFails:
      errno = EACCES;
      return fs::OpenResult::Failed;
#ifndef _WIN32
    case Fault::SeekFails:
      file->reset(new FakeFile(0, "", ESPIPE, 0));
      return fs::OpenResult::Opened;
    case Fault::ReadFails:
      file->reset(new FakeFile(10, "", 0, EIO));
      return fs::OpenResult::Opened;
    case Fault::ShortRead:
      file->reset(new FakeFile(10, "foo", 0, 0));
      return fs::OpenResult::Opened;
    case Fault::TooLargeToHold:
      // The content is empty, so a walk that got past allocation would report a read error
      // instead, and the test would notice.
      file->reset(new FakeFile(LONG_MAX, "", 0, 0));
      return fs::OpenResult::Opened;
    case Fault::NoMemory:
      file->reset(new FakeFile(1LL << 50, "", 0, 0));
      return fs::OpenResult::Opened;
#endif
    default:
      return real_.OpenEntry(directory, entry, file);
  }
}

fs::ReplaceResult FaultyFiles::ReplaceEntryContent(const fs::Directory& directory,
                                                   const std::string& name,
                                                   const fs::ReadableFile* read_from,
                                                   const void* data, size_t size) {
  const std::string path = EntryPath(directory, name);
  calls.push_back("write " + path);
  const Fault* fault = FaultFor(path.c_str());
  if (fault != nullptr && *fault == Fault::CannotCreate) {
    errno = EROFS;
    return fs::ReplaceResult::CannotCreate;
  }
  if (fault != nullptr && *fault == Fault::CannotWrite) {
    errno = ENOSPC;
    return fs::ReplaceResult::CannotWrite;
  }
  // When the walk calls this, `read_from` was opened by `real_`: each FakeFile above makes the
  // walk give up before it writes.
  return real_.ReplaceEntryContent(directory, name, read_from, data, size);
}

fs::ListResult ListedTree::OpenDirectory(const char* path, fs::Directory* directory,
                                         std::vector<fs::DirectoryEntry>* entries) {
  calls.push_back(std::string("list ") + path);
  // OpenEntry and ReplaceEntryContent build their logged paths from this name.
  directory->Name(path);
  const auto found = listings.find(path);
  // A listing made for the path itself wins over `any_path`.
  if (found != listings.end()) {
    *entries = found->second;
  } else if (any_path != nullptr) {
    *entries = *any_path;
  } else {
    entries->clear();
  }
  return fs::ListResult::Listed;
}

fs::OpenResult ListedTree::OpenEntry(const fs::Directory& directory,
                                     const fs::DirectoryEntry& entry,
                                     std::unique_ptr<fs::ReadableFile>* file) {
  calls.push_back("open " + EntryPath(directory, entry.name));
  file->reset();
  return fs::OpenResult::NotRegular;
}

fs::ReplaceResult ListedTree::ReplaceEntryContent(const fs::Directory& directory,
                                                  const std::string& name,
                                                  const fs::ReadableFile*, const void*, size_t) {
  calls.push_back("write " + EntryPath(directory, name));
  return fs::ReplaceResult::Replaced;
}

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line feed adds no empty line: "b\na\n" gives "a" and "b". Empty text gives no lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}
