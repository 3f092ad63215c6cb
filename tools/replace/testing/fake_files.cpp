#include "tools/replace/testing/fake_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>

#ifndef _WIN32
namespace {

// A read-only stream over `content` that claims to hold `size` bytes.
struct FakeStream {
  std::string content;
  long size = 0;
  int read_error = 0;  // errno of every read, or 0
  bool seek_fails = false;
  long position = 0;
};

ssize_t FakeRead(void* cookie, char* buffer, size_t count) {
  auto* fake = static_cast<FakeStream*>(cookie);
  if (fake->read_error != 0) {
    errno = fake->read_error;
    return -1;
  }
  const long available = static_cast<long>(fake->content.size()) - fake->position;
  if (available <= 0) return 0;
  const size_t taken = std::min(count, static_cast<size_t>(available));
  std::memcpy(buffer, fake->content.data() + fake->position, taken);
  fake->position += static_cast<long>(taken);
  return static_cast<ssize_t>(taken);
}

int FakeSeek(void* cookie, off64_t* offset, int whence) {
  auto* fake = static_cast<FakeStream*>(cookie);
  if (fake->seek_fails) {
    errno = ESPIPE;
    return -1;
  }
  const long base = whence == SEEK_END ? fake->size : whence == SEEK_CUR ? fake->position : 0;
  fake->position = base + static_cast<long>(*offset);
  *offset = fake->position;
  return 0;
}

int FakeClose(void* cookie) {
  delete static_cast<FakeStream*>(cookie);
  return 0;
}

std::FILE* OpenFake(FakeStream fake) {
  cookie_io_functions_t functions = {FakeRead, nullptr, FakeSeek, FakeClose};
  return fopencookie(new FakeStream(std::move(fake)), "rb", functions);
}

}  // namespace
#endif

const Fault* FaultyFiles::FaultFor(const char* path) const {
  const auto found = faults.find(path);
  return found == faults.end() ? nullptr : &found->second;
}

fs::ListResult FaultyFiles::ListDirectory(const char* path,
                                          std::vector<fs::DirectoryEntry>* entries) {
  calls.push_back(std::string("list ") + path);
  const Fault* fault = FaultFor(path);
  if (fault != nullptr && *fault == Fault::CannotEnter) {
    errno = EACCES;
    return fs::ListResult::CannotEnter;
  }
  if (fault != nullptr && *fault == Fault::CannotList) {
    errno = EMFILE;
    return fs::ListResult::CannotList;
  }
  return real_.ListDirectory(path, entries);
}

fs::OpenResult FaultyFiles::OpenRegularFile(const char* name, std::FILE** stream) {
  calls.push_back(std::string("open ") + name);
  const Fault* fault = FaultFor(name);
  if (fault != nullptr && *fault == Fault::OpenFails) {
    errno = EACCES;
    return fs::OpenResult::Failed;
  }
#ifndef _WIN32
  FakeStream fake;
  switch (fault == nullptr ? Fault::OpenFails : *fault) {
    case Fault::SeekFails:
      fake.seek_fails = true;
      break;
    case Fault::ReadFails:
      fake.size = 10;
      fake.read_error = EIO;
      break;
    case Fault::ShortRead:
      fake.size = 10;
      fake.content = "foo";
      break;
    case Fault::TooLargeToHold:
      fake.size = LONG_MAX;
      break;
    case Fault::NoMemory:
      fake.size = 1L << 50;
      break;
    default:
      return real_.OpenRegularFile(name, stream);
  }
  *stream = OpenFake(fake);
  return fs::OpenResult::Opened;
#else
  return real_.OpenRegularFile(name, stream);
#endif
}

fs::ReplaceResult FaultyFiles::ReplaceFileContent(const char* name, const void* data,
                                                  size_t size) {
  calls.push_back(std::string("write ") + name);
  const Fault* fault = FaultFor(name);
  if (fault != nullptr && *fault == Fault::CannotCreate) {
    errno = EROFS;
    return fs::ReplaceResult::CannotCreate;
  }
  if (fault != nullptr && *fault == Fault::CannotWrite) {
    errno = ENOSPC;
    return fs::ReplaceResult::CannotWrite;
  }
  return real_.ReplaceFileContent(name, data, size);
}

fs::ListResult ListedTree::ListDirectory(const char* path,
                                         std::vector<fs::DirectoryEntry>* entries) {
  calls.push_back(std::string("list ") + path);
  const auto found = listings.find(path);
  if (found != listings.end()) {
    *entries = found->second;
  } else if (any_path != nullptr) {
    *entries = *any_path;
  } else {
    entries->clear();
  }
  return fs::ListResult::Listed;
}

fs::OpenResult ListedTree::OpenRegularFile(const char* name, std::FILE** stream) {
  calls.push_back(std::string("open ") + name);
  *stream = nullptr;
  return fs::OpenResult::NotRegular;
}

fs::ReplaceResult ListedTree::ReplaceFileContent(const char* name, const void*, size_t) {
  calls.push_back(std::string("write ") + name);
  return fs::ReplaceResult::Replaced;
}

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}
