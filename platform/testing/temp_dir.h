// Test helpers: a fresh temporary directory, small file utilities, and running a program in
// a directory with its streams captured.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A directory under the system's temporary directory, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The absolute name of `relative` inside the directory.
  std::string At(const std::string& relative) const { return path_ + "/" + relative; }

  // Writes a file (creating its directories); reads one whole; tells whether one exists.
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  void Write(const std::string& relative, const std::string& text) const;
  std::vector<uint8_t> Read(const std::string& relative) const;
  std::string ReadText(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string path_;
};

// The number of entries directly inside `directory`.
size_t CountEntries(const std::string& directory);

// Changes the working directory for the lifetime of the object.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& directory)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

// The whole content of the file `name`; empty when it cannot be read.
std::string Slurp(const std::string& name);

// The status a program's exit status -1 is seen as by its parent: 255 on POSIX, -1 on Windows.
#ifdef _WIN32
constexpr int kExitStatusMinusOne = -1;
#else
constexpr int kExitStatusMinusOne = 255;
#endif

struct RunResult {
  int status = -1;     // exit status, or -1 when the program did not exit normally
  std::string out;     // standard output
  std::string err;     // standard error
};

// Runs `program` with args[1..] in directory `cwd` (its argument 0 is `program`), standard
// input closed (the null device on Windows), and waits for it. On Windows the arguments are
// quoted so that the runtime's command-line splitting gives them back as they are, and a
// program named by an absolute POSIX path (as the build names it under Wine) is started
// through its drive Z: name.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& cwd);

#ifndef _WIN32
// What a program meets at the file size limit of RunProgramWithFileLimit.
enum class AtFileLimit {
  Killed,      // the system's default: SIGXFSZ ends the program (status -1)
  WriteFails,  // SIGXFSZ ignored: the write that would pass the limit fails with EFBIG
};

// Runs `program` as RunProgram does, every file it writes limited to `blocks` blocks of 512
// bytes (the shell's "ulimit -f"), which stands in for a full disk. POSIX only: Windows has
// no such limit.
RunResult RunProgramWithFileLimit(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& cwd, int blocks, AtFileLimit at_limit);
#endif
