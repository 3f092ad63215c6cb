// The file helpers of the compile: copying, the link header, and which file is newer.
#include <string>

#include "host/zyrbase/core/compile_report.h"
#include "host/zyrbase/core/link_header.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/fs/win32_error.h"

// An existing target is replaced, as FALSE is passed for failing if it exists. GetLastError is
// read straight after the copy, before another call can change it, and the same reason goes into
// both the message and the outcome.
zyrbase::CompileOutcome ZyrCopyFile(const char* lpszSource, const char* lpszTarget) {
  if (::CopyFileA(lpszSource, lpszTarget, FALSE)) return zyrbase::CompileOutcome::Compiled();
  const std::string reason = fs::Win32ErrorText(GetLastError());
  ZyrAppendMessage(zyrbase::CopyFailedLine(lpszSource, lpszTarget, reason).c_str());
  return zyrbase::CompileOutcome::Failure(zyrbase::CompileFailure::CannotCopy, reason);
}

// Overloads the system's name with two arguments; the three-argument call in ZyrCopyFile still
// picks the system's function.
enumOK CopyFileA(const char* lpszSource, const char* lpszTarget) {
  return ZyrCopyFile(lpszSource, lpszTarget).failed() ? 1 : 0;
}

// Every result but Added becomes 1, and no message is written here.
enumOK PrependWithLinkHeader(const char* lpszFile, int nID, const char* lpszName) {
  zyrbase::LinkHeaderResult result = zyrbase::PrependWithLinkHeader(lpszFile, nID, lpszName);
  return result == zyrbase::LinkHeaderResult::Added ? 0 : 1;
}

namespace {

// Joins the two 32-bit halves into one comparable number. The cast must come before the shift,
// since a 32-bit value cannot be shifted by 32. On failure *pnTime stays as it was.
bool LastWriteTime(const char* lpszFile, ULONGLONG* pnTime) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(lpszFile, GetFileExInfoStandard, &data)) return false;
  *pnTime = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
            data.ftLastWriteTime.dwLowDateTime;
  return true;
}

}  // namespace

// Equal times give 0, and so does a file whose time cannot be read, so 0 does not mean that the
// second is newer.
int IsFirstFileNewer(const char* lpszFirst, const char* lpszSecond) {
  ULONGLONG nFirst = 0;
  ULONGLONG nSecond = 0;
  if (!LastWriteTime(lpszFirst, &nFirst) || !LastWriteTime(lpszSecond, &nSecond)) return 0;
  return nFirst > nSecond ? 1 : 0;
}
