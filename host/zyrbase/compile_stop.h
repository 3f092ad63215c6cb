// Stopping a compile that runs: the window's Stop Compile (or Esc) and a console's Ctrl+C ask
// for it, CompileResource ends the compiler it waits for, and the host's compile of a project
// ends after the file that was compiling. One request for the whole process, since a console's
// control handler runs on a thread of its own.
#pragma once

#include <windows.h>

#include "host/zyrbase/zyrbase_api.h"

// Asks the compile that runs now, and every one after it until ClearCompileStop, to stop.
// Safe on any thread.
ZYRBASE_API void RequestCompileStop();

// True from RequestCompileStop to ClearCompileStop.
ZYRBASE_API bool IsCompileStopRequested();

// Lets compiles run again; the host calls it as a compile of a project begins.
ZYRBASE_API void ClearCompileStop();

// The manual-reset event that is signalled while a stop is requested, for waits.
HANDLE CompileStopEvent();
