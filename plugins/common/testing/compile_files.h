// Files for the compile tests of the real plug-ins: a fresh folder of the test's own, whole
// files written and read, and the recording compiler beside the test program.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A new empty folder in the temporary directory, its name the given one, the process's and a
// count of the folders made; removed at the end as far as it can be. Each test gets a folder
// of its own: under Wine a compiler that has ended can hold its error file open for a moment
// after the wait for it returned, so that a folder cannot always be removed at once.
class CompileFolder {
 public:
  explicit CompileFolder(const char* lpszName) {
    static int s_nMade = 0;
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    m_path = std::string(temp) + lpszName + "_" + std::to_string(::GetCurrentProcessId()) +
             "_" + std::to_string(++s_nMade);
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    std::filesystem::create_directories(m_path);
  }
  ~CompileFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  // The folder followed by "\" and lpszName.
  std::string operator/(const std::string& name) const { return m_path + "\\" + name; }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// The bytes of the file; "<missing>" when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes as the whole file, folders made; its last write an hour ago, so that a
// target written afterwards is newer.
inline void WriteOldFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  { std::ofstream(path, std::ios::binary) << bytes; }
  HANDLE hFile = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
  time.QuadPart -= 3600ULL * 10000000ULL;
  FILETIME earlier{time.LowPart, time.HighPart};
  ::SetFileTime(hFile, nullptr, nullptr, &earlier);
  ::CloseHandle(hFile);
}

inline bool FileExists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The recording compiler of the base library's tests, copied beside the test program.
inline std::string TestCompilerPath() {
  char self[MAX_PATH];
  std::string path(self, ::GetModuleFileNameA(nullptr, self, MAX_PATH));
  return path.substr(0, path.find_last_of('\\')) + "\\zyrbase_test_compiler.exe";
}

// True when the file is a link header (its tag, and its size field counting the bytes up to
// the payload) followed by exactly `payload`.
inline bool HasLinkHeaderBefore(const std::string& file, const std::string& payload) {
  if (file.size() < 32 || file.compare(0, 4, "ZLNK") != 0) return false;
  size_t nHeader = 0;
  for (int i = 3; i >= 0; --i) nHeader = nHeader * 256 + static_cast<unsigned char>(file[4 + i]);
  return nHeader + payload.size() == file.size() &&
         file.compare(nHeader, payload.size(), payload) == 0;
}
