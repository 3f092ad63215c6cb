/*
 * Passes the command line on and returns the run's exit status.
 */
#include "tools/tonepress/driver.h"

int main(int argc, char** argv) { return RunWaveCompiler(argc, argv); }
