// Running a program of the build with its streams captured: POSIX.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/temp_dir.h"

extern char** environ;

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

RunResult RunProgramWithFileLimit(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& cwd, int blocks, AtFileLimit at_limit) {
  // The limit is set by a shell step that then execs the program with `program` as argument 0.
  std::string script = "ulimit -f " + std::to_string(blocks) + " && exec \"$0\" \"$@\"";
  if (at_limit == AtFileLimit::WriteFails) script = "trap '' XFSZ && " + script;
  std::vector<std::string> shell_args = {"/bin/sh", "-c", script, program};
  for (size_t i = 1; i < args.size(); ++i) shell_args.push_back(args[i]);
  return RunProgram("/bin/sh", shell_args, cwd);
}
