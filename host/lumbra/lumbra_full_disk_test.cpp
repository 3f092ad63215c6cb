// lumbra.exe writing to a device that is full: every file it writes goes through a temporary
// file, so a failed write leaves the file as it was and no temporary file behind, and the
// message names the file and the system's reason. The device is a small tmpfs that
// testing/full_disk.sh mounts and names in LUMBRA_FULL_DISK (its Unix path); each test makes
// its files there, fills what is left, and runs the host with the real plug-ins beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "host/lumbra/testing/plugin_folder.h"
#include "platform/fs/win32_error.h"
#include "platform/testing/temp_dir.h"

namespace {

// The names in the folder `strFolder` (Windows name), "." and ".." left out.
std::set<std::string> Names(const std::string& strFolder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE hFind = FindFirstFileA((strFolder + "\\*").c_str(), &found);
  if (hFind == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string strName = found.cFileName;
    if (strName != "." && strName != "..") names.insert(strName);
  } while (FindNextFileA(hFind, &found));
  FindClose(hFind);
  return names;
}

// Writes to the new file strFile until the device takes no byte more: large blocks, then
// smaller ones down to one byte. Returns the system's error for the write that failed last.
DWORD FillDevice(const std::string& strFile) {
  const HANDLE hFile =
      CreateFileA(strFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return GetLastError();
  std::vector<char> block(1 << 16, 'x');
  DWORD nError = ERROR_SUCCESS;
  for (DWORD nSize = static_cast<DWORD>(block.size()); nSize > 0; nSize /= 2) {
    DWORD nWritten = 0;
    while (WriteFile(hFile, block.data(), nSize, &nWritten, nullptr) && nWritten == nSize) {
    }
    nError = GetLastError();
  }
  CloseHandle(hFile);
  return nError;
}

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* lpszDevice = std::getenv("LUMBRA_FULL_DISK");
    if (lpszDevice == nullptr || *lpszDevice == '\0') {
      GTEST_SKIP() << "no full device: run these tests through host/lumbra/testing/full_disk.sh";
    }
    m_strDevice = WindowsName(std::string("Z:") + lpszDevice);
    m_strFolder = m_strDevice + "\\" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(CreateDirectoryA(m_strFolder.c_str(), nullptr)) << m_strFolder;
    ASSERT_TRUE(CreateDirectoryA(At("palettes").c_str(), nullptr));
    const std::string strSample = WindowsName(std::string("Z:") + LUMBRA_SAMPLE_PALETTE);
    ASSERT_TRUE(CopyFileA(strSample.c_str(), At("palettes\\dusk.pal").c_str(), TRUE)) << strSample;
    m_strProject = At("demo.lpj");
    WriteWhole(m_strProject,
               "Lumbra project\r\nVersion 24\r\nOutput \"build\"\r\nRoot \"Demo\"\r\n"
               "  Group Palette \"Palettes\" ID=2000\r\n"
               "    File Palette \"Dusk\" ID=2001 Source=\"palettes\\dusk.pal\"\r\n");
    m_strProjectBefore = Slurp(m_strProject);
    ASSERT_FALSE(m_strProjectBefore.empty());
    ASSERT_EQ(FillDevice(m_strDevice + "\\fill"), static_cast<DWORD>(ERROR_DISK_FULL));
    m_namesBefore = Names(m_strFolder);
  }

  void TearDown() override {
    if (m_strDevice.empty()) return;
    DeleteFileA((m_strDevice + "\\fill").c_str());
  }

  std::string At(const std::string& strRelative) const { return m_strFolder + "\\" + strRelative; }

  static void WriteWhole(const std::string& strFile, const std::string& strText) {
    const HANDLE hFile =
        CreateFileA(strFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE) << strFile;
    DWORD nWritten = 0;
    EXPECT_TRUE(WriteFile(hFile, strText.data(), static_cast<DWORD>(strText.size()), &nWritten,
                          nullptr));
    EXPECT_EQ(nWritten, strText.size());
    CloseHandle(hFile);
  }

  // lumbra.exe with the plug-ins of the build, its profile off the full device.
  RunResult Lumbra(std::vector<std::string> args) {
    args.insert(args.begin(), LUMBRA_PATH);
    for (const char* lpszArg : {"/plugin-dir", "", "/profile", ""}) args.push_back(lpszArg);
    args[args.size() - 3] = FolderOfThisProgram() + "\\plugins";
    args[args.size() - 1] = WindowsName(m_profile.At("Lumbra.ini"));
    return RunProgram(LUMBRA_PATH, args, m_strFolder);
  }

  const std::string kDiskFull = fs::Win32ErrorText(ERROR_DISK_FULL);
  TempDir m_profile;
  std::string m_strDevice;
  std::string m_strFolder;
  std::string m_strProject;
  std::string m_strProjectBefore;
  std::set<std::string> m_namesBefore;
};

// The project file after a file was added: exit 1, the project's own name and the system's
// reason, the project byte for byte as it was.
TEST_F(FullDiskTest, AddingAFileLeavesTheProjectAsItWas) {
  const RunResult run =
      Lumbra({"/new-file", m_strProject, "Palettes", "Dusk2", "palettes\\dusk.pal"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "lumbra: cannot save " + m_strProject + ": " + kDiskFull + "\n");
  EXPECT_EQ(Slurp(m_strProject), m_strProjectBefore);
  EXPECT_EQ(Names(m_strFolder), m_namesBefore);
}

// A new palette source cannot be made: the palette's own message, and the project not saved.
TEST_F(FullDiskTest, ANewPaletteThatCannotBeWrittenIsNotAdded) {
  const RunResult run =
      Lumbra({"/new-file", m_strProject, "Palettes", "Dawn", "palettes\\dawn.pal"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "lumbra: Cannot create palette file: " + kDiskFull +
                        "\nlumbra: the new source file \"palettes\\dawn.pal\" of \"Dawn\" cannot be"
                        " made\n");
  EXPECT_EQ(Slurp(m_strProject), m_strProjectBefore);
  EXPECT_EQ(Names(m_strFolder), m_namesBefore);
  EXPECT_EQ(Names(At("palettes")), std::set<std::string>{"dusk.pal"});
}

// The palette's picture: no picture, no temporary file, the picture's name and the reason.
TEST_F(FullDiskTest, APalettePictureIsNotLeftHalfWritten) {
  const RunResult run =
      Lumbra({"/render-palette", At("palettes\\dusk.pal"), At("dusk.bmp"), "/size", "64x64"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "lumbra: cannot write \"" + At("dusk.bmp") + "\": " + kDiskFull + "\n");
  EXPECT_EQ(Names(m_strFolder), m_namesBefore);
}

}  // namespace
