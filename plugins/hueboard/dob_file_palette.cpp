/*
 * Connects palette files to the host: it compiles them, supplies their naming and file dialog
 * texts, and creates a default file. Compile prepares a job with the shared helpers and lets
 * PaletteFileCompileStep choose the step. CreateDefaultFile builds a record in memory and hands it
 * to WritePaletteFile, reporting a failed write in a message box.
 */
#include "plugins/hueboard/dob_file_palette.h"

#include <windows.h>

#include <string>

#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_app.h"
#include "platform/fs/regular_file.h"
#include "plugins/common/zyr_file_compile.h"
#include "plugins/hueboard/core/palette_command.h"
#include "plugins/hueboard/core/palette_file.h"
#include "plugins/hueboard/core/rgb_palette.h"

CF_IMPLEMENT_CREATABLE(CDObFilePalette, CDObFile)

const char kPaletteFileExtension[] = "pal";
const char kPaletteFileFilter[] = "Color palette files (*.pal)|*.pal|All files (*.*)|*.*||";

namespace {

// The message box with the system's text in place of the "%s" of lpszFormat.
void ShowSystemError(const char* lpszFormat, const std::string& strReason) {
  CfString strText;
  strText.Format(lpszFormat, strReason.c_str());
  CfMessageBox(strText, MB_OK);
}

}  // namespace

CDObFilePalette::CDObFilePalette() = default;

CDObFilePalette::~CDObFilePalette() = default;

enumOK CDObFilePalette::Compile(CCompileInfo* pInfo) {
  // Any nonzero result from the base class ends the compile before a job is begun.
  if (CDObFile::Compile(pInfo) != 0) return 1;
  ZyrFileCompile job;
  // An up-to-date target skips the step but still finishes through ZyrEndFileCompile, as a real
  // run does.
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
  // The path is made absolute in a copy, so m_strSourceFilename keeps its stored form.
  CfString strPath = m_strSourceFilename;
  ZyrFilenameRelToAbs(strPath);
  // 256 black colours, written through a temporary file beside the target.
  const ZorRgbPalette palette = CreateRgbPalette(kMaxPaletteColors);
  if (!palette) return 1;
  fs::WriteResult written;
  if (WritePaletteFile(palette, strPath, &written) == PaletteWriteResult::Written) return 0;
  // Failing at the Create or ReadOnly step is reported as a file that cannot be opened; other
  // steps get the general message.
  const bool bOpenFailed =
      written.step == fs::WriteStep::Create || written.step == fs::WriteStep::ReadOnly;
  ShowSystemError(bOpenFailed ? "The file cannot be opened: %s" : "Cannot create palette file: %s",
                  written.reason);
  return 1;
}
