/*
 * Implements the sound file object of the project tree: compiling, playing and describing it.
 * Compile collects paths and effective settings, lets SoundFileCompileStep decide between compiler
 * and copy, and hands that step to the shared file compile helpers. Edit and OnPreview both play
 * the source, but only OnPreview checks its size beforehand.
 */
#include "plugins/toneboard/dob_file_sound.h"

#include <windows.h>

#include <string>

#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/zyr_functions.h"
#include "plugins/common/zyr_file_compile.h"
#include "plugins/toneboard/core/sound_compile.h"
#include "plugins/toneboard/dob_info_sound.h"

CF_IMPLEMENT_CREATABLE(CDObFileSound, CDObFile)

const char kSoundFileExtension[] = "wav";
const char kSoundFileFilter[] =
    "Sound files (*.wav;*.mid)|*.wav;*.mid|WAV Sound files (*.wav)|*.wav|"
    "MIDI Sound files (*.mid)|*.mid|All files (*.*)|*.*||";

namespace {

// In bytes, and still allowed: a file of 1000000 bytes plays, one of 1000001 does not.
constexpr LONGLONG kPreviewLimit = 1000000;

// The effective settings of pFile; none set when it has no sound settings object.
toneboard::SoundSettings EffectiveSettingsOf(const CDOb* pFile) {
  toneboard::SoundSettings settings;
  const CDObInfo* pInfo = pFile->m_pInfo;
  // The kind test guards the static_cast below. Without a matching info object all four values
  // stay -1, so the command line gets no sound options.
  if (pInfo == nullptr || !pInfo->IsKindOf(CF_CLASS(CDObInfoSound))) return settings;
  const CDObInfoSound* pSound = static_cast<const CDObInfoSound*>(pInfo);
  settings.compression_rate = pSound->GetCompressionRate(pFile);
  settings.stream_limit = pSound->GetStreamLimit(pFile);
  settings.audibility_limit = pSound->GetAudibilityLimit(pFile);
  settings.fade_out_time = pSound->GetFadeOutTime(pFile);
  return settings;
}

}  // namespace

CDObFileSound::CDObFileSound() = default;

CDObFileSound::~CDObFileSound() = default;

enumOK CDObFileSound::Compile(CCompileInfo* pInfo) {
  // Any nonzero result of the base class ends the compile before a job is begun.
  if (CDObFile::Compile(pInfo) != 0) return 1;
  ZyrFileCompile job;
  // Fills job with the paths and arguments used below. An up-to-date target skips the step but
  // still goes through ZyrEndFileCompile, as every begun job does here.
  if (ZyrBeginFileCompile(this, *pInfo, &job) == zyrbase::CompileResult::UpToDate) {
    return ZyrEndFileCompile(this, pInfo, zyrbase::CompileOutcome::UpToDate());
  }
  // This call only decides; ZyrRunCompileStep acts on the step, and its outcome passes to
  // ZyrEndFileCompile.
  const zyrplugin::FileCompileStep step = toneboard::SoundFileCompileStep(
      job.strExe.GetString(), job.strArgs.GetString(), job.strSource.GetString(),
      job.strTarget.GetString(), EffectiveSettingsOf(this), GetIDName().GetString());
  return ZyrEndFileCompile(this, pInfo, ZyrRunCompileStep(this, job, step));
}

void CDObFileSound::Edit() {
  // With no source there is nothing to play, so the properties open instead.
  if (m_strSourceFilename.IsEmpty()) {
    EditProperties();
    return;
  }
  // The path is made absolute on a copy, which leaves the stored file name as it was.
  CfString strPath = m_strSourceFilename;
  ZyrFilenameRelToAbs(strPath);
  HCURSOR hPrevious = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
  ZyrPlaySound(strPath);
  ::SetCursor(hPrevious);
}

CfString CDObFileSound::GetFileTypeName() const { return kSoundTypeName; }

CfString CDObFileSound::GetFileExtension() const { return kSoundFileExtension; }

CfString CDObFileSound::GetFileFilter() const { return kSoundFileFilter; }

CfString CDObFileSound::GetIDNameStub() const { return toneboard::kSoundIdNameStub; }

// Returns 1 when nothing is played. An empty file name does so silently, while an unreadable
// status or an oversized file adds a message first.
enumOK CDObFileSound::OnPreview() {
  if (m_strSourceFilename.IsEmpty()) return 1;
  CfString strPath = m_strSourceFilename;
  ZyrFilenameRelToAbs(strPath);
  WIN32_FILE_ATTRIBUTE_DATA status;
  CfString strLine;
  if (!::GetFileAttributesExA(strPath, GetFileExInfoStandard, &status)) {
    strLine.Format("Error: cannot get status of file \"%s\".", static_cast<const char*>(strPath));
    ZyrAppendMessage(strLine);
    return 1;
  }
  // The cast must come before the shift, because shifting a 32-bit DWORD by 32 is undefined. A
  // high part of 1 and a low part of 0 give 4294967296.
  const LONGLONG nSize =
      (static_cast<LONGLONG>(status.nFileSizeHigh) << 32) | status.nFileSizeLow;
  // Despite being worded as a warning, this ends the preview without playing.
  if (nSize > kPreviewLimit) {
    strLine.Format("Warning: audio file is larger than 1 MB (\"%s\").",
                   static_cast<const char*>(strPath));
    ZyrAppendMessage(strLine);
    return 1;
  }
  // The platform's asynchronous call answers before it reads the file: the base library's
  // call looks at the file first, so that a MIDI file is refused here and not in silence.
  return ZyrPlaySound(strPath);
}
