// The preview of sound files in the real plug-in: the size limit, the status error, the
// refused MIDI file, and a sound that reaches the sound device. The tests' HOME holds an
// .asoundrc that makes the default device write the played samples to a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/zyrbase/dob_file.h"
#include "plugins/common/testing/compile_files.h"
#include "plugins/common/testing/plugins_fixture.h"

namespace {

using Texts = std::vector<std::string>;

void PutLe32(std::string* pBytes, uint32_t nValue) {
  for (int i = 0; i < 4; ++i) pBytes->push_back(static_cast<char>(nValue >> (8 * i)));
}

// A WAVE file of exactly nFileSize bytes: 16-bit stereo at 48 kHz, whose data chunk holds
// `samples`, after a chunk of padding that makes up the size.
std::string WaveOfSize(size_t nFileSize, const std::string& samples) {
  std::string fmt("fmt ", 4);
  PutLe32(&fmt, 16);
  fmt += std::string("\x01\x00\x02\x00", 4);  // PCM, two channels
  PutLe32(&fmt, 48000);
  PutLe32(&fmt, 48000 * 4);
  fmt += std::string("\x04\x00\x10\x00", 4);  // block of 4 bytes, 16 bits
  const size_t nPadding = nFileSize - 12 - fmt.size() - 8 - 8 - samples.size();
  std::string wave("RIFF", 4);
  PutLe32(&wave, static_cast<uint32_t>(nFileSize - 8));
  wave += "WAVE" + fmt + "pad ";
  PutLe32(&wave, static_cast<uint32_t>(nPadding));
  wave += std::string(nPadding, '\0') + "data";
  PutLe32(&wave, static_cast<uint32_t>(samples.size()));
  return wave + samples;
}

class SoundPreviewTest : public PluginsTest {
 protected:
  void SetUp() override {
    PluginsTest::SetUp();
    if (HasFatalFailure()) return;
    m_pFile = NewObject<CDObFile>("CDObFileSound");
    m_path = m_folder / "a sound.wav";
    m_pFile->m_strSourceFilename = m_path.c_str();
    ::DeleteFileA(TONEBOARD_PLAYED_FILE);
  }

  CompileFolder m_folder{"toneboard_preview"};
  std::unique_ptr<CDObFile> m_pFile;
  std::string m_path;
};

// A tenth of a second of a pattern no silence has.
std::string Samples() {
  std::string samples;
  for (int i = 0; i < 4800 * 4; ++i) samples.push_back(static_cast<char>(1 + i % 251));
  return samples;
}

TEST_F(SoundPreviewTest, AMillionBytesPlayAndTheSamplesReachTheDevice) {
  WriteOldFile(m_path, WaveOfSize(1000000, Samples()));
  ASSERT_EQ(ReadWholeFile(m_path).size(), 1000000u);
  EXPECT_EQ(m_pFile->OnPreview(), 0);
  EXPECT_EQ(m_host.m_messages, Texts{});
  // The device writes while it plays; the samples are in the file once it has all of them.
  std::string played;
  for (int nTry = 0; nTry < 500; ++nTry) {
    played = ReadWholeFile(TONEBOARD_PLAYED_FILE);
    if (played.find(Samples()) != std::string::npos) break;
    ::Sleep(20);
  }
  EXPECT_NE(played.find(Samples()), std::string::npos)
      << played.size() << " bytes arrived at " << TONEBOARD_PLAYED_FILE;
}

TEST_F(SoundPreviewTest, OneByteMoreOnlyWarns) {
  WriteOldFile(m_path, WaveOfSize(1000001, Samples()));
  EXPECT_EQ(m_pFile->OnPreview(), 1);
  EXPECT_EQ(m_host.m_messages,
            Texts{"Warning: audio file is larger than 1 MB (\"" + m_path + "\")."});
  EXPECT_FALSE(FileExists(TONEBOARD_PLAYED_FILE));
}

TEST_F(SoundPreviewTest, AMissingFileGetsTheStatusErrorAndMidiIsRefusedSilently) {
  EXPECT_EQ(m_pFile->OnPreview(), 1);
  EXPECT_EQ(m_host.m_messages, Texts{"Error: cannot get status of file \"" + m_path + "\"."});

  m_host.m_messages.clear();
  WriteOldFile(m_path, std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14));
  EXPECT_EQ(m_pFile->OnPreview(), 1);
  EXPECT_EQ(m_host.m_messages, Texts{});

  m_pFile->m_strSourceFilename = "";
  EXPECT_EQ(m_pFile->OnPreview(), 1);
  EXPECT_EQ(m_host.m_messages, Texts{});
}

}  // namespace
