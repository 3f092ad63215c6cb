// The playing time read from WAVE headers written by the test.
#include "host/lumbra/wave_duration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace {

void Put32(std::vector<uint8_t>* pBytes, uint32_t n) {
  for (int i = 0; i < 4; ++i) pBytes->push_back(static_cast<uint8_t>(n >> (8 * i)));
}

void PutTag(std::vector<uint8_t>* pBytes, const char* lpszTag) {
  for (int i = 0; i < 4; ++i) pBytes->push_back(static_cast<uint8_t>(lpszTag[i]));
}

// A WAVE file: RIFF header, an odd-sized chunk "LIST" when bExtraChunk, a fmt chunk with
// nBytesPerSecond (unless bNoFormat), and a data chunk of nDataSize declared bytes.
std::vector<uint8_t> Wave(uint32_t nBytesPerSecond, uint32_t nDataSize, bool bExtraChunk,
                          bool bNoFormat = false) {
  std::vector<uint8_t> bytes;
  PutTag(&bytes, "RIFF");
  Put32(&bytes, 0);
  PutTag(&bytes, "WAVE");
  if (bExtraChunk) {
    PutTag(&bytes, "LIST");
    Put32(&bytes, 3);
    Put32(&bytes, 0x00636261);  // "abc", padded to even
  }
  if (!bNoFormat) {
    PutTag(&bytes, "fmt ");
    Put32(&bytes, 16);
    Put32(&bytes, 0x00010001);  // PCM, mono
    Put32(&bytes, nBytesPerSecond / 2);
    Put32(&bytes, nBytesPerSecond);
    Put32(&bytes, 0x00100002);  // 2 bytes a frame, 16 bits
  }
  PutTag(&bytes, "data");
  Put32(&bytes, nDataSize);
  return bytes;
}

TEST(WaveDuration, DataSizeOverByteRateRoundedUpOrMinusOne) {
  TempDir dir;
  struct Case {
    std::vector<uint8_t> bytes;
    long nExpected;
  };
  const Case cases[] = {
      {Wave(8000, 4000, false), 500},
      {Wave(88200, 188518, true), 2138},  // 2137.39 ms
      {Wave(44100, 0, false), 0},
      {Wave(44100, 1000, false, true), -1},  // no fmt chunk
      {Wave(0, 1000, false), -1},
      {{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1}, -1},
      {{'R', 'I', 'F', 'F'}, -1},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string strName = "s" + std::to_string(i++) + ".wav";
    dir.Write(strName, c.bytes);
    EXPECT_EQ(WaveDurationMs(dir.At(strName)), c.nExpected) << strName;
  }
  EXPECT_EQ(WaveDurationMs(dir.At("missing.wav")), -1);
}

}  // namespace
