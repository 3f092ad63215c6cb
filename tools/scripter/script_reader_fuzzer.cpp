// Feeds arbitrary bytes through the script reader with scripter's options: once as the main
// file, once as a file included by a small main file. Fatal diagnostics are expected results;
// anything AddressSanitizer or UndefinedBehaviorSanitizer sees is a fault.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "tools/scripter/source_reader.h"

namespace {

// Lines read per run at most: an "#include" of a device that never ends would not end either.
constexpr int kMaxLines = 200000;

void WriteFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

void ReadAll(const char* main_name, std::FILE* sink) {
  SourceReader reader(sink, sink);
  reader.Options.Commands = 1;
  reader.Options.UpperCase = 1;
  if (reader.OpenFile(main_name) != 0) return;
  try {
    for (int i = 0; i < kMaxLines && reader.GetLine() != nullptr; ++i) {
    }
  } catch (const ReaderFatal&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every run works in a directory of its own, so the files it writes and includes stay there;
  // in memory where the system offers it, since each input is written as files.
  char in_memory[] = "/dev/shm/script-reader-fuzz-XXXXXX";
  char on_disk[] = "/tmp/script-reader-fuzz-XXXXXX";
  const char* directory = mkdtemp(in_memory);
  if (directory == nullptr) directory = mkdtemp(on_disk);
  if (directory == nullptr || chdir(directory) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::FILE* sink = std::fopen("/dev/null", "w");
  WriteFile("m.bas", data, size);
  ReadAll("m.bas", sink);

  static const std::string includer = "#include \"i.bas\"\nafter\n";
  WriteFile("w.bas", reinterpret_cast<const uint8_t*>(includer.data()), includer.size());
  WriteFile("i.bas", data, size);
  ReadAll("w.bas", sink);
  return 0;
}
