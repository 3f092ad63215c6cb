// ZyrPlaySound: the platform's sound call, for waveform audio only.
#include "host/zyrbase/zyr_functions.h"

#include <mmsystem.h>

#include <cstdio>
#include <cstring>

#include "platform/afx/cf_system_import.h"

namespace {

// True when the file begins as a WAVE file does: "RIFF", a size, "WAVE".
bool LooksLikeWave(const char* lpszPath) {
  std::FILE* pFile = std::fopen(lpszPath, "rb");
  if (pFile == nullptr) return false;
  char header[12];
  bool bWave = std::fread(header, 1, sizeof header, pFile) == sizeof header &&
               std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
  std::fclose(pFile);
  return bWave;
}

// PlaySoundA of winmm.dll, loaded at the first sound: the host starts without it (and without
// the audio drivers it brings along). nullptr when it cannot be loaded.
using PlaySoundFunction = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);
PlaySoundFunction PlaySoundCall() {
  static PlaySoundFunction pfnPlaySound = nullptr;
  if (pfnPlaySound == nullptr) {
    pfnPlaySound = CfSysFunctionAs<PlaySoundFunction>("winmm.dll", "PlaySoundA");
  }
  return pfnPlaySound;
}

}  // namespace

enumOK ZyrPlaySound(const char* lpszPath) {
  // The asynchronous call answers before it has looked at the file, so what it cannot play
  // is refused here.
  if (!LooksLikeWave(lpszPath)) return 1;
  PlaySoundFunction pfnPlaySound = PlaySoundCall();
  const DWORD nFlags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT;
  return pfnPlaySound != nullptr && pfnPlaySound(lpszPath, nullptr, nFlags) ? 0 : 1;
}
