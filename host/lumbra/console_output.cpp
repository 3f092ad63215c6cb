/*
 * Keeps the standard streams that were handed over and reopens only the missing ones on the
 * parent's console.
 */
#include "host/lumbra/console_output.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace {

// A non-null handle may still be unusable, so its file type must be known too.
bool IsHandedOver(DWORD nStdHandle) {
  HANDLE hHandle = GetStdHandle(nStdHandle);
  return hHandle != nullptr && hHandle != INVALID_HANDLE_VALUE &&
         GetFileType(hHandle) != FILE_TYPE_UNKNOWN;
}

// Text goes out as it was written, each line ending in its line feed.
void WriteAsWritten() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace

bool ConnectToConsole() {
  const bool bOut = IsHandedOver(STD_OUTPUT_HANDLE);
  const bool bErr = IsHandedOver(STD_ERROR_HANDLE);
  bool bReached = true;
  if (!bOut || !bErr) {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
      if (!bOut) std::freopen("CONOUT$", "w", stdout);
      if (!bErr) std::freopen("CONOUT$", "w", stderr);
    } else {
      // Without a console, standard error alone decides.
      bReached = bErr;
    }
  }
  // Comes after freopen, whose "w" mode would bring text translation back.
  WriteAsWritten();
  return bReached;
}
