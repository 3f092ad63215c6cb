#include "builder/ninja_file.h"

#include <set>

#include "builder/command_line_split.h"

namespace zorbuild {

std::string NinjaPath(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    if (c == '$' || c == ' ' || c == ':' || c == '\n') escaped += '$';
    escaped += c;
  }
  return escaped;
}

std::string ShellArgument(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') {
      quoted += "'\\''";
    } else if (c == '$') {
      quoted += "$$";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

namespace {

// A value of a Ninja variable: "$" doubled.
std::string NinjaValue(const std::string& value) {
  std::string escaped;
  for (char c : value) {
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

// A message line without its line feed, which the step puts back: a Ninja file's values hold
// no line end.
std::string WithoutLineFeed(const std::string& line) {
  return !line.empty() && line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
}

// True when the compiler's command line asks for streaming: such compiles may copy their sound
// into the streaming folder, where two sounds of one name meet.
bool MayStream(const std::string& command) {
  for (const std::string& argument : SplitCommandLine(command)) {
    if (argument == "-stream") return true;
  }
  return false;
}

}  // namespace

std::string NinjaFileText(const NinjaFileSettings& settings, const std::vector<FileJob>& jobs,
                          const std::vector<NativeJob>& natives) {
  std::string text =
      "# Written by zorbuild from the project; it is written again at every run.\n"
      "ninja_required_version = 1.10\n"
      "builddir = " +
      NinjaPath(settings.build_directory) +
      "\n\n"
      "# Each step writes its target through a temporary file beside it, which it moves into\n"
      "# place only when the target is complete.\n"
      "rule compile\n  command = $cmd\n  description = $what\n\n"
      "rule copy\n  command = $cmd\n  description = $what\n\n"
      "rule fail\n  command = $cmd\n  description = $what\n\n"
      "# Compiles that may copy a sound into the streaming folder run one at a time.\n"
      "pool streaming\n  depth = 1\n\n";
  const std::string step =
      ShellArgument(settings.zorbuild) + " --step ";
  const std::string cwd = ShellArgument(settings.working_directory);
  std::set<std::string> missing_sources;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const FileJob& job = jobs[i];
    const NativeJob& native = natives[i];
    const std::string what = job.name + " (" + job.type_name + ")";
    const std::string common = cwd + " " + ShellArgument(std::to_string(job.id)) + " " +
                               ShellArgument(job.name) + " " + ShellArgument(job.type_name);
    std::string command;
    std::string rule;
    std::string inputs;
    bool streams = false;
    if (!job.has_source) {
      rule = "fail";
      command = step + "no-source " + common;
    } else {
      inputs = " " + NinjaPath(native.source);
      if (!native.source_exists) missing_sources.insert(native.source);
      if (job.step.kind == zyrplugin::FileCompileStep::Kind::RunCompiler) {
        rule = "compile";
        command = step + "compile " + common + " " + ShellArgument(job.target) + " " +
                  ShellArgument(job.error_file) + " " + ShellArgument(job.executable) + " " +
                  ShellArgument(native.program) + " " + ShellArgument(job.step.command);
        if (!native.program.empty()) inputs += " | " + NinjaPath(native.program);
        streams = MayStream(job.step.command);
      } else {
        rule = "copy";
        command = step + "copy " + common + " " + ShellArgument(job.source) + " " +
                  ShellArgument(job.target) + " " + ShellArgument(WithoutLineFeed(job.step.note)) + " " +
                  ShellArgument(WithoutLineFeed(job.step.copy_error));
      }
    }
    text += "build " + NinjaPath(native.target) + ": " + rule + inputs + "\n";
    text += "  what = " + NinjaValue(what) + "\n";
    text += "  cmd = " + command + "\n";
    if (streams) text += "  pool = streaming\n";
  }
  if (!missing_sources.empty()) {
    text +=
        "\n# Sources missing when this file was written: their targets are built at every run,\n"
        "# and each says what is missing.\n";
    for (const std::string& source : missing_sources) {
      text += "build " + NinjaPath(source) + ": phony\n";
    }
  }
  return text;
}

}  // namespace zorbuild
