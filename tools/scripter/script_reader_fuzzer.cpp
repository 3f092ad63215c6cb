// Feeds arbitrary bytes through the script reader with scripter's options: once as the main
// file, once as a file included by a small main file. Fatal diagnostics are expected results;
// anything AddressSanitizer or UndefinedBehaviorSanitizer sees is a fault. Each reading is
// done twice, in blocks and a byte at a time, and the two must hand out the same lines and
// write the same diagnostics and prints.

#include <cctype>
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

// What a reading hands out and writes, in one text: each line after a mark, then the
// diagnostics and prints, then whether a fatal diagnostic ended it.
std::string ReadAll(const char* main_name, size_t block_size) {
  std::string result;
  char* written = nullptr;
  size_t written_size = 0;
  std::FILE* sink = open_memstream(&written, &written_size);
  if (sink == nullptr) std::abort();
  {
    SourceReader reader(sink, sink, block_size);
    reader.Options.Commands = 1;
    reader.Options.UpperCase = 1;
    if (reader.OpenFile(main_name) == 0) {
      try {
        for (int i = 0; i < kMaxLines; ++i) {
          const char* line = reader.GetLine();
          if (line == nullptr) break;
          result += std::string("\n> ") + line;
        }
      } catch (const ReaderFatal&) {
        result += "\nfatal";
      }
    }
  }
  std::fclose(sink);
  result.append(written, written_size);
  std::free(written);
  return result;
}

// True when no "#include" of the input can name a file outside the fuzzer's directory, whose
// contents could change between two readings: its name would need a slash or a backslash, or
// the command would have to be made of pieces (with a backslash or a block comment between),
// since a name without a directory stays beside the main file.
bool IncludesStayLocal(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text.find('\\') != std::string::npos) return false;
  if (text.find('/') == std::string::npos) return true;
  return text.find("/*") == std::string::npos && text.find("include") == std::string::npos;
}

void ReadAndCompare(const char* main_name, const uint8_t* data, size_t size) {
  const std::string blocks = ReadAll(main_name, kSourceBlockSize);
  if (IncludesStayLocal(data, size) && ReadAll(main_name, 1) != blocks) std::abort();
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
  WriteFile("m.bas", data, size);
  ReadAndCompare("m.bas", data, size);

  static const std::string includer = "#include \"i.bas\"\nafter\n";
  WriteFile("w.bas", reinterpret_cast<const uint8_t*>(includer.data()), includer.size());
  WriteFile("i.bas", data, size);
  ReadAndCompare("w.bas", data, size);
  return 0;
}
