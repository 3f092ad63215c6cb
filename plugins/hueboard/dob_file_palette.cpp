#include "plugins/hueboard/dob_file_palette.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_app.h"
#include "platform/fs/win32_error.h"
#include "plugins/common/zyr_file_compile.h"
#include "platform/bytes/little_endian.h"
#include "plugins/hueboard/core/palette_command.h"

CF_IMPLEMENT_CREATABLE(CDObFilePalette, CDObFile)

const char kPaletteFileExtension[] = "pal";
const char kPaletteFileFilter[] = "Color palette files (*.pal)|*.pal|All files (*.*)|*.*||";

namespace {

constexpr uint32_t kDefaultEntryCount = 256;
constexpr size_t kHeaderSize = 12;

// The message box with the system's text for nError in place of the "%s" of lpszFormat.
void ShowSystemError(const char* lpszFormat, DWORD nError) {
  CfString strText;
  strText.Format(lpszFormat, fs::Win32ErrorText(nError).c_str());
  CfMessageBox(strText, MB_OK);
}

}  // namespace

CDObFilePalette::CDObFilePalette() = default;

CDObFilePalette::~CDObFilePalette() = default;

enumOK CDObFilePalette::Compile(CCompileInfo* pInfo) {
  if (CDObFile::Compile(pInfo) != 0) return 1;
  ZyrFileCompile job;
  if (ZyrBeginFileCompile(this, *pInfo, &job) == zyrbase::CompileResult::UpToDate) {
    return ZyrEndFileCompile(this, pInfo, zyrbase::CompileOutcome::UpToDate());
  }
  const zyrplugin::FileCompileStep step =
      PaletteFileCompileStep(job.strExe.GetString(), job.strArgs.GetString(),
                             job.strSource.GetString(), job.strTarget.GetString());
  return ZyrEndFileCompile(this, pInfo, ZyrRunCompileStep(this, job, step));
}

CfString CDObFilePalette::GetFileTypeName() const { return kPaletteTypeName; }

CfString CDObFilePalette::GetFileExtension() const { return kPaletteFileExtension; }

CfString CDObFilePalette::GetFileFilter() const { return kPaletteFileFilter; }

CfString CDObFilePalette::GetIDNameStub() const { return kPaletteIdNameStub; }

enumOK CDObFilePalette::CreateDefaultFile() {
  if (m_strSourceFilename.IsEmpty()) return 1;
  CfString strPath = m_strSourceFilename;
  ZyrFilenameRelToAbs(strPath);
  HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    ShowSystemError("The file cannot be opened: %s", ::GetLastError());
    return 1;
  }
  // The tag, version 1, reserved 0, the count, then the entries, all zero bytes (black).
  std::vector<uint8_t> bytes(kHeaderSize + 4 * kDefaultEntryCount, 0);
  bytes[0] = 'C';
  bytes[1] = 'M';
  bytes[2] = 'A';
  bytes[3] = 'P';
  WriteLe16(&bytes[4], 1);
  WriteLe32(&bytes[8], kDefaultEntryCount);
  DWORD nWritten = 0;
  const BOOL bWritten = ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()),
                                    &nWritten, nullptr);
  const DWORD nError = bWritten ? ERROR_HANDLE_DISK_FULL : ::GetLastError();
  ::CloseHandle(hFile);
  if (!bWritten || nWritten != bytes.size()) {
    ShowSystemError("Cannot create palette file: %s", nError);
    return 1;
  }
  return 0;
}
