#include "builder/ninja_file.h"

#include <cstring>
#include <set>

#include "host/zyrbase/core/command_line_split.h"

namespace zorbuild {
namespace {

// The first place at or after `from` in `text` of one of the characters `special`, or npos.
size_t FindAny(const std::string& text, const char* special, size_t from) {
  for (; from < text.size(); ++from) {
    from += std::strcspn(text.c_str() + from, special);  // stops at a NUL byte of the text too
    if (from < text.size() && text[from] != '\0') return from;
  }
  return std::string::npos;
}

// Appends `text` to `*out` with a "$" in front of each of the characters `special`; the runs
// between them go whole.
void AppendEscaped(const std::string& text, const char* special, std::string* out) {
  size_t run = 0;
  for (size_t i = FindAny(text, special, 0); i != std::string::npos;
       i = FindAny(text, special, i + 1)) {
    out->append(text, run, i - run);
    *out += '$';
    run = i;  // the character itself follows its escape
  }
  out->append(text, run, std::string::npos);
}

void AppendNinjaPath(const std::string& path, std::string* out) {
  AppendEscaped(path, "$ :\n", out);
}

// A value of a Ninja variable: "$" doubled.
void AppendNinjaValue(const std::string& value, std::string* out) {
  AppendEscaped(value, "$", out);
}

// In single quotes; a quote as '\'' and, for Ninja, "$" doubled.
void AppendShellArgument(const std::string& argument, std::string* out) {
  *out += '\'';
  size_t run = 0;
  for (size_t i = FindAny(argument, "'$", 0); i != std::string::npos;
       i = FindAny(argument, "'$", run)) {
    out->append(argument, run, i - run);
    *out += argument[i] == '\'' ? "'\\''" : "$$";
    run = i + 1;
  }
  out->append(argument, run, std::string::npos);
  *out += '\'';
}

// A message line without its line feed, which the step puts back: a Ninja file's values hold
// no line end.
std::string WithoutLineFeed(const std::string& line) {
  return !line.empty() && line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
}

// True when the compiler's command line asks for streaming: such compiles may copy their sound
// into the streaming folder, where two sounds of one name meet.
bool MayStream(const std::string& command) {
  if (command.find("-stream") == std::string::npos) return false;
  for (const std::string& argument : zyrbase::SplitCommandLine(command)) {
    if (argument == "-stream") return true;
  }
  return false;
}

// About the size of the build statements of `jobs`, a little more rather than less, so that
// the text is made in one piece: each holds its names, its words (the target, its source and
// the command line among them, some twice) and some 200 bytes of keywords, quotes and blanks.
size_t StatementsSize(const std::vector<FileJob>& jobs, const std::vector<NativeJob>& natives) {
  size_t size = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const FileJob& job = jobs[i];
    const NativeJob& native = natives[i];
    size += 200 + native.target.size() + native.source.size() + 2 * native.program.size() +
            2 * (job.name.size() + job.type_name.size()) + job.source.size() +
            job.target.size() + job.error_file.size() + job.executable.size() + job.section.size() +
            job.step.command.size() + job.step.note.size() + job.step.copy_error.size();
  }
  return size + size / 16;  // escapes
}

}  // namespace

std::string NinjaPath(const std::string& path) {
  std::string escaped;
  AppendNinjaPath(path, &escaped);
  return escaped;
}

std::string ShellArgument(const std::string& argument) {
  std::string quoted;
  AppendShellArgument(argument, &quoted);
  return quoted;
}

std::string NinjaFileText(const NinjaFileSettings& settings, const std::vector<FileJob>& jobs,
                          const std::vector<NativeJob>& natives) {
  std::string text =
      "# Written by zorbuild from the project, again at every run that changes it.\n"
      "ninja_required_version = 1.10\n"
      "builddir = " +
      NinjaPath(settings.build_directory) +
      "\n\n"
      "# Each step writes its target through a temporary file beside it, which it moves into\n"
      "# place only when the target is complete.\n"
      "step = " +
      ShellArgument(settings.zorbuild) + " --step\n" + "cwd = " +
      ShellArgument(settings.working_directory) +
      "\n\n"
      "rule compile\n  command = exec $cmd\n  description = $what\n\n"
      "rule copy\n  command = exec $cmd\n  description = $what\n\n"
      "rule fail\n  command = exec $cmd\n  description = $what\n\n"
      "# Compiles that may copy a sound into the streaming folder run one at a time.\n"
      "pool streaming\n  depth = 1\n\n";
  text.reserve(text.size() + StatementsSize(jobs, natives));
  std::set<std::string> missing_sources;
  // One statement: "build TARGET: RULE SOURCE | COMPILER", the description, the command.
  for (size_t i = 0; i < jobs.size(); ++i) {
    const FileJob& job = jobs[i];
    const NativeJob& native = natives[i];
    const bool compiles =
        job.has_source && job.step.kind == zyrplugin::FileCompileStep::Kind::RunCompiler;
    text += "build ";
    AppendNinjaPath(native.target, &text);
    text += !job.has_source ? ": fail" : compiles ? ": compile " : ": copy ";
    if (job.has_source) {
      AppendNinjaPath(native.source, &text);
      if (!native.source_exists) missing_sources.insert(native.source);
      if (compiles && !native.program.empty()) {
        text += " | ";
        AppendNinjaPath(native.program, &text);
      }
    }
    text += "\n  what = ";
    AppendNinjaValue(job.name, &text);
    text += " (";
    AppendNinjaValue(job.type_name, &text);
    text += ")\n  cmd = $step ";
    text += !job.has_source ? "no-source" : compiles ? "compile" : "copy";
    text += " $cwd ";
    AppendShellArgument(std::to_string(job.id), &text);
    for (const std::string* word : {&job.name, &job.type_name}) {
      text += ' ';
      AppendShellArgument(*word, &text);
    }
    if (compiles) {
      for (const std::string* word : {&job.target, &job.error_file, &job.executable,
                                      &native.program, &job.section, &job.step.command}) {
        text += ' ';
        AppendShellArgument(*word, &text);
      }
    } else if (job.has_source) {
      for (const std::string& word : {job.source, job.target, WithoutLineFeed(job.step.note),
                                      WithoutLineFeed(job.step.copy_error)}) {
        text += ' ';
        AppendShellArgument(word, &text);
      }
    }
    text += '\n';
    if (compiles && MayStream(job.step.command)) text += "  pool = streaming\n";
  }
  if (!missing_sources.empty()) {
    text +=
        "\n# Sources missing when this file was written: their targets are built at every run,\n"
        "# and each says what is missing.\n";
    for (const std::string& source : missing_sources) {
      text += "build ";
      AppendNinjaPath(source, &text);
      text += ": phony\n";
    }
  }
  return text;
}

}  // namespace zorbuild
