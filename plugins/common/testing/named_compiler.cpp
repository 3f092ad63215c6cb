// A compiler of the plug-in tests that runs under the name of a group's default compiler
// (tonepress.exe, huepress.exe), beside the test program, so that a group's default profile
// reaches it. It writes the command line as it received it to the file named by the
// environment variable ZYR_TEST_RECORD, writes the target after "-bin" and exits with 0.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  char record[MAX_PATH];
  if (GetEnvironmentVariableA("ZYR_TEST_RECORD", record, MAX_PATH) == 0) return 2;
  std::FILE* file = std::fopen(record, "wb");
  if (file == nullptr) return 2;
  std::fprintf(file, "%s\n", GetCommandLineA());
  std::fclose(file);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-bin") != 0) continue;
    std::FILE* target = std::fopen(argv[i + 1], "wb");
    if (target == nullptr) return 2;
    std::fputs("compiled\n", target);
    std::fclose(target);
  }
  return 0;
}
