#include "tools/common/testing/temp_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace {

std::string Slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zor-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  std::filesystem::path name = At(relative);
  std::filesystem::create_directories(name.parent_path());
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TempDir::Read(const std::string& relative) const {
  std::string bytes = Slurp(At(relative));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string TempDir::ReadText(const std::string& relative) const { return Slurp(At(relative)); }

bool TempDir::Exists(const std::string& relative) const {
  return std::filesystem::exists(std::filesystem::symlink_status(At(relative)));
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& cwd) {
  TempDir streams;
  const std::string out_name = streams.At("stdout");
  const std::string err_name = streams.At("stderr");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // posix_spawn has no portable change of directory: run through a tiny shell step, which
  // execs the program with `program` as its argument 0.
  std::vector<std::string> shell_args = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", cwd, program};
  for (size_t i = 1; i < args.size(); ++i) shell_args.push_back(args[i]);
  std::vector<char*> shell_argv;
  for (std::string& arg : shell_args) shell_argv.push_back(arg.data());
  shell_argv.push_back(nullptr);

  RunResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", &actions, nullptr, shell_argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return result;
  }
  posix_spawn_file_actions_destroy(&actions);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  result.out = Slurp(out_name);
  result.err = Slurp(err_name);
  return result;
}
