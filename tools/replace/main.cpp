/*
 * Runs the replacer on the platform's file services, reporting to stderr.
 */
#include <cstdio>

#include "tools/replace/driver.h"

int main(int argc, char** argv) {
  fs::PlatformFileServices files;
  return RunReplace(argc, argv, stderr, &files);
}
