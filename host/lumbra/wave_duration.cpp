/*
 * Works out how long a WAVE file plays by walking its chunks up to the data chunk, and waits for
 * such a time while the thread's messages are still dispatched.
 */
#include "host/lumbra/wave_duration.h"

#include <windows.h>

#include <cstdint>
#include <fstream>

#include "platform/afx/cf_system_import.h"
#include "platform/bytes/little_endian.h"

long WaveDurationMs(const std::string& strPath) {
  std::ifstream file(strPath, std::ios::binary);
  unsigned char header[12];
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return -1;
  if (std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE") {
    return -1;
  }
  uint32_t nBytesPerSecond = 0;
  unsigned char chunk[8];
  while (file.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
    const std::string strTag(reinterpret_cast<char*>(chunk), 4);
    const uint32_t nSize = ReadLe32(chunk + 4);
    if (strTag == "data") {
      // Also keeps the division below from dividing by zero.
      if (nBytesPerSecond == 0) return -1;
      // Adding the divisor less one rounds up: 188518 bytes at 88200 a second are 2137.39 ms and
      // give 2138. The product needs 64 bits once the data exceeds about 4.29 million bytes.
      return static_cast<long>((static_cast<uint64_t>(nSize) * 1000 + nBytesPerSecond - 1) /
                               nBytesPerSecond);
    }
    if (strTag == "fmt " && nSize >= 12) {
      unsigned char format[12];
      if (!file.read(reinterpret_cast<char*>(format), sizeof format)) return -1;
      nBytesPerSecond = ReadLe32(format + 8);
      file.seekg(nSize - 12 + (nSize & 1), std::ios::cur);
    } else {
      // Chunks are padded to an even length, so one of 3 bytes is skipped with 4.
      file.seekg(nSize + (nSize & 1), std::ios::cur);
    }
  }
  return -1;
}

void WaitForSoundEnd(long nMilliseconds) {
  const ULONGLONG nEnd = GetTickCount64() + static_cast<ULONGLONG>(nMilliseconds);
  for (ULONGLONG nNow = GetTickCount64(); nNow < nEnd; nNow = GetTickCount64()) {
    // Returns early when a message arrives, so the loop computes the remaining time anew. The loop
    // condition keeps nEnd - nNow above zero.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(nEnd - nNow), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // A sound can only be playing when ZyrPlaySound has loaded winmm.dll; the host does not load
  // it at start-up for this one call.
  using PlaySoundFunction = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);
  auto pfnPlaySound = CfSysLoadedFunctionAs<PlaySoundFunction>("winmm.dll", "PlaySoundA");
  // A null sound name stops what is playing.
  if (pfnPlaySound != nullptr) pfnPlaySound(nullptr, nullptr, 0);
}
