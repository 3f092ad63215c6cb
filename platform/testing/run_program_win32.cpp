// Running a program of the build with its streams captured: Win32.
#include <windows.h>

#include "platform/testing/temp_dir.h"

namespace {

// One argument quoted for the runtime's command-line splitting: backslashes are literal
// except before a double quote, where they and the quote are escaped.
std::string Quote(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
    return argument;
  }
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') quoted.append(2 * backslashes + 1, '\\');
    else quoted.append(backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

// The Windows name of a program path: an absolute POSIX path lies on drive Z: under Wine.
std::string WindowsName(const std::string& path) {
  std::string name = path;
  if (!name.empty() && name[0] == '/') name = "Z:" + name;
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

HANDLE OpenInheritable(const std::string& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& cwd) {
  TempDir streams;
  const std::string out_name = streams.At("stdout");
  const std::string err_name = streams.At("stderr");
  RunResult result;

  std::string command = Quote(program);
  for (size_t i = 1; i < args.size(); ++i) command += " " + Quote(args[i]);

  HANDLE input = OpenInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE output = OpenInheritable(out_name, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE error = OpenInheritable(err_name, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process = {};
  const std::string application = WindowsName(program);
  const BOOL started =
      CreateProcessA(application.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     cwd.c_str(), &startup, &process);
  CloseHandle(input);
  CloseHandle(output);
  CloseHandle(error);
  if (!started) return result;

  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(process.hProcess, &code)) result.status = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  result.out = Slurp(out_name);
  result.err = Slurp(err_name);
  return result;
}
