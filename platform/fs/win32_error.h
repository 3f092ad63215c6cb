// The Win32 backend's bridge from the system's error codes to the runtime's errno, so that
// LastErrorText gives the runtime's standard text after a call that sets only GetLastError;
// and the system's own text for such a code, for the messages of the window programs.
#pragma once

#include <string>

namespace fs {

// The errno value that stands for the Win32 error `code`; EIO for a code without a closer one.
int ErrnoFromWin32(unsigned long code);

// Sets errno from the calling thread's GetLastError().
void SetErrnoFromLastWin32Error();

// The system's text for the Win32 error `code` without its line end ("The system cannot find
// the file specified."), its inserts ("%1") left as they stand; "error N" when the system has
// no text for it.
std::string Win32ErrorText(unsigned long code);

// Win32ErrorText(code) with every "%1" of the text (the system's place for the name of what
// failed: "Bad EXE format for %1.") filled with `name`.
std::string Win32ErrorText(unsigned long code, const std::string& name);

}  // namespace fs
