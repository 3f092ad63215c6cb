// The Win32 backend's bridge from the system's error codes to the runtime's errno, so that
// LastErrorText gives the runtime's standard text after a call that sets only GetLastError.
#pragma once

namespace fs {

// The errno value that stands for the Win32 error `code`; EIO for a code without a closer one.
int ErrnoFromWin32(unsigned long code);

// Sets errno from the calling thread's GetLastError().
void SetErrnoFromLastWin32Error();

}  // namespace fs
