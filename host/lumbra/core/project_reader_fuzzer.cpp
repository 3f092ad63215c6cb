// libFuzzer target: the project file reader over arbitrary bytes. It never crashes, and
// whatever it accepts the writer writes so that the reader reads back the same tree, whose
// text the writer then writes again to the byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/lumbra/core/project_reader.h"
#include "host/lumbra/core/project_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const lumbra::IdNameStubs stubs = {{"Sound", "ID_WAV_"}, {"Palette", "ID_PAL_"}};
  lumbra::Project project;
  std::string message;
  if (!lumbra::ParseProject(text, "fuzz.lpj", stubs, &project, &message)) {
    if (message.empty() || message.find('\n') != std::string::npos) __builtin_trap();
    if (project != lumbra::Project()) __builtin_trap();
    return 0;
  }
  const std::string written = lumbra::FormatProject(project);
  lumbra::Project again;
  if (!lumbra::ParseProject(written, "fuzz.lpj", stubs, &again, &message)) __builtin_trap();
  if (again != project) __builtin_trap();
  if (lumbra::FormatProject(again) != written) __builtin_trap();
  return 0;
}
