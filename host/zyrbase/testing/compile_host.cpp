// A host of the base library's tests, beside them: runs one CompileResource as the host
// program does and exits with its result, so that a test can kill a host while its compiler
// runs.
//
//   zyrbase_compile_host EXE LINE ERRORS TARGET
#include "host/zyrbase/zyr_functions.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  return CompileResource(argv[1], argv[2], argv[3], argv[4], 1, "A");
}
