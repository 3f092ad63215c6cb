// The floor of bench/lumbra: the trivial console program of console_hello.cpp linked against
// the shared C++ runtime, as every module of the plug-in side is, so that the runtime's DLLs
// (libstdc++, libgcc, winpthread) load with it.
#include <cstdio>
#include <string>

int main(int argc, char** /*argv*/) {
  const std::string strLine(argc > 1 ? "hello, again" : "hello");
  std::puts(strLine.c_str());
  return 0;
}
