/*
 * Passes the command line on and returns the result as exit status.
 */
#include "tools/scripter/driver.h"

int main(int argc, char** argv) { return RunScriptCompiler(argc, argv); }
