// The peer of bench/lumbra: the least a console program built with the same toolchain does,
// start, print one line, end.
#include <cstdio>

int main() {
  std::puts("hello");
  return 0;
}
