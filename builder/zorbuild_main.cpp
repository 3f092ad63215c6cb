// zorbuild: builds a project's resources on this machine through Ninja, with the native
// compilers, as the host's compile builds them. See docs/zorbuild.md.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "builder/build_plan.h"
#include "builder/build_step.h"
#include "builder/native_names.h"
#include "builder/ninja_file.h"
#include "builder/profile_file.h"
#include "host/lumbra/core/project_storage.h"
#include "host/zyrbase/core/project_paths.h"
#include "platform/fs/fs.h"
#include "platform/fs/regular_file.h"
#include "tools/common/file_names.h"

namespace {

constexpr char kUsage[] =
    "usage: zorbuild PROJECT.lpj [--profile FILE] [-j N] [--rebuild] [--ninja-file FILE] "
    "[-k N]\n";

struct Options {
  std::string project;
  std::string profile;
  std::string ninja_file;
  std::string jobs;        // "" for Ninja's default
  // Ninja takes 0 as no limit on failures, so one failed file does not keep the others from being
  // built.
  std::string keep_going = "0";
  bool rebuild = false;
};

// True for one to nine decimal digits, so the largest count, 999999999, fits a 32-bit int. Signs
// and blanks are refused.
bool IsCount(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// False after saying what is wrong on standard error.
bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool has_value = i + 1 < argc;
    if (word == "--rebuild") {
      options->rebuild = true;
    } else if (word == "--profile" || word == "--ninja-file" || word == "-j" || word == "-k") {
      if (!has_value) {
        std::fprintf(stderr, "zorbuild: %s needs a value\n%s", word.c_str(), kUsage);
        return false;
      }
      // Takes the next word whatever it looks like and steps over it, so a value that begins with
      // "-" is not read as an option. When an option is repeated, the last value wins.
      const std::string value = argv[++i];
      if ((word == "-j" || word == "-k") && !IsCount(value)) {
        std::fprintf(stderr, "zorbuild: %s needs a number, not \"%s\"\n%s", word.c_str(),
                     value.c_str(), kUsage);
        return false;
      }
      if (word == "--profile") options->profile = value;
      if (word == "--ninja-file") options->ninja_file = value;
      if (word == "-j") options->jobs = value;
      if (word == "-k") options->keep_going = value;
    } else if (!word.empty() && word[0] == '-') {
      std::fprintf(stderr, "zorbuild: unknown option \"%s\"\n%s", word.c_str(), kUsage);
      return false;
    } else if (options->project.empty()) {
      options->project = word;
    } else {
      std::fprintf(stderr, "zorbuild: one project only (\"%s\" and \"%s\")\n%s",
                   options->project.c_str(), word.c_str(), kUsage);
      return false;
    }
  }
  if (options->project.empty()) {
    std::fputs(kUsage, stderr);
    return false;
  }
  return true;
}

// Doubles the buffer, 4096 to 8192 and so on, while the path does not fit; any other failure
// answers "/".
std::string WorkingDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The path Ninja's commands use to start this program again with --step. readlink writes no
// terminating zero, so the string is built from the returned length.
std::string ThisProgram() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : "zorbuild";
}

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", so the result is never empty.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Appends to `text`, so callers pass an empty string. After a read error it returns false, with
// what was read so far left in `text`.
bool ReadText(const std::string& path, std::string* text) {
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  if (stream == nullptr) return false;
  std::vector<char> buffer(1 << 16);
  size_t count;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) {
    text->append(buffer.data(), count);
  }
  // Asked before fclose, after which the stream may no longer be used.
  const bool ok = !std::ferror(stream);
  std::fclose(stream);
  return ok;
}

// True when the file `path` holds exactly `text`: compared part by part, without reading the
// whole file into memory first.
bool HoldsText(const std::string& path, const std::string& text) {
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  if (stream == nullptr) return false;
  struct stat status;
  bool same = fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<uint64_t>(status.st_size) == text.size();
  std::vector<char> buffer(1 << 16);
  size_t offset = 0;
  while (same) {
    const size_t count = std::fread(buffer.data(), 1, buffer.size(), stream);
    if (count == 0) break;
    same = count <= text.size() - offset &&
           std::memcmp(buffer.data(), text.data() + offset, count) == 0;
    offset += count;
  }
  same = same && offset == text.size() && !std::ferror(stream);
  std::fclose(stream);
  return same;
}

// Writes `text` to `path` through a temporary file beside it moved over it
// (fs::WriteFileThroughTemporary), unless `path` holds it already. False after saying why.
bool WriteThroughTemporary(const std::string& path, const std::string& text) {
  if (HoldsText(path, text)) return true;
  const fs::WriteResult written =
      fs::WriteFileThroughTemporary(path.c_str(), text.data(), text.size());
  if (!written.written()) {
    std::fprintf(stderr, "zorbuild: cannot write the Ninja file %s: %s\n", path.c_str(),
                 written.reason.c_str());
  }
  return written.written();
}

// Gives the file `native`, when there is one, the time of the first second after the epoch,
// older than any source, so that Ninja builds it again. Its step replaces it then: the blocks
// of the old targets are freed in the steps, side by side, and not here, one after the other,
// before Ninja starts.
void MarkOutOfDate(const std::string& native) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
  utimensat(AT_FDCWD, native.c_str(), times, 0);
}

// True when the file `native` has a time of the epoch's first second or earlier, as archives
// and package stores give their files: no time older than it is left to give a target, so
// such a target must go.
bool HasEpochTime(const std::string& native) {
  struct stat status;
  if (native.empty() || stat(native.c_str(), &status) != 0) return false;
  return status.st_mtim.tv_sec < 1 || (status.st_mtim.tv_sec == 1 && status.st_mtim.tv_nsec == 0);
}

// The Ninja file when the command line names none: beside the output folder, named after it;
// beside the project file, named after it, when the project has no output folder.
std::string DefaultNinjaFile(const lumbra::Project& project, const std::string& project_file) {
  if (!project.output.empty()) {
    // An output folder given relatively is resolved against the project file, not the working
    // directory: "out" in /w/demo.lpj leads to /w/out.ninja.
    const std::string folder = zyrbase::FilenameRelToAbs(project_file, project.output);
    return zorbuild::PlainPath(fs::NativePathToCreate(folder.c_str())) + ".ninja";
  }
  const size_t slash = project_file.find_last_of('/');
  const size_t dot = project_file.find_last_of('.');
  // A dot counts as the start of an extension only after the last slash: "/a.b/demo" becomes
  // "/a.b/demo.ninja", not "/a.ninja".
  const std::string stem =
      dot != std::string::npos && dot > slash ? project_file.substr(0, dot) : project_file;
  return stem + ".ninja";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--step") == 0) {
    return zorbuild::RunStep(std::vector<std::string>(argv + 2, argv + argc), stdout);
  }
  Options options;
  if (!ParseOptions(argc, argv, &options)) return 2;
  const std::string cwd = WorkingDirectory();

  std::string profile_text;
  if (!options.profile.empty() && !ReadText(options.profile, &profile_text)) {
    std::fprintf(stderr, "zorbuild: cannot read the profile %s: %s\n", options.profile.c_str(),
                 std::strerror(errno));
    return 2;
  }
  const zorbuild::ProfileFile profile = zorbuild::ProfileFile::FromText(profile_text);

  lumbra::Project project;
  std::string message;
  if (!lumbra::LoadProject(options.project, zorbuild::KnownTypes(), &project, &message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
  }
  const std::string project_file = zorbuild::AbsolutePath(cwd, options.project);
  std::vector<zorbuild::FileJob> jobs;
  std::string notes;
  const bool planned =
      zorbuild::PlanBuild(project, project_file, options.project, profile, &jobs, &notes,
                          &message);
  std::fputs(notes.c_str(), stdout);
  if (!planned) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
  }

  const std::string self = ThisProgram();
  const std::string beside = FolderOf(self);
  const char* search_path = std::getenv("PATH");
  std::vector<zorbuild::NativeJob> natives;
  natives.reserve(jobs.size());
  std::map<std::string, std::string> programs;  // each group's compiler, looked for once
  zorbuild::NativeNames names;
  for (const zorbuild::FileJob& job : jobs) {
    zorbuild::NativeJob native;
    native.target = names.ToCreate(job.target);
    if (job.has_source) native.source = names.Existing(job.source, &native.source_exists);
    if (job.step.kind == zyrplugin::FileCompileStep::Kind::RunCompiler) {
      auto known = programs.find(job.executable);
      if (known == programs.end()) {
        const std::string found = zorbuild::FindNativeProgram(job.executable, beside,
                                                              search_path ? search_path : "");
        known = programs
                    .emplace(job.executable,
                             found.empty() ? "" : zorbuild::AbsolutePath(cwd, found))
                    .first;
      }
      native.program = known->second;
    }
    natives.push_back(native);
  }

  const std::string ninja_file = options.ninja_file.empty()
                                     ? DefaultNinjaFile(project, project_file)
                                     : zorbuild::AbsolutePath(cwd, options.ninja_file);
  const std::string build_directory = FolderOf(ninja_file);
  MakeDirectoryPath(build_directory.c_str());
  const zorbuild::NinjaFileSettings settings = {self, cwd, build_directory};
  if (!WriteThroughTemporary(ninja_file,
                             zorbuild::NinjaFileText(settings, jobs, natives))) {
    return 2;
  }
  if (options.rebuild) {
    for (const zorbuild::NativeJob& native : natives) {
      if (HasEpochTime(native.source) || HasEpochTime(native.program)) {
        std::remove(native.target.c_str());
      } else {
        MarkOutOfDate(native.target);
      }
    }
  }
  std::fflush(stdout);

  std::vector<std::string> words = {"ninja", "-f", ninja_file, "-k", options.keep_going};
  if (!options.jobs.empty()) {
    words.push_back("-j");
    words.push_back(options.jobs);
  }
  std::vector<char*> ninja_argv;
  for (std::string& word : words) ninja_argv.push_back(&word[0]);
  ninja_argv.push_back(nullptr);
  execvp("ninja", ninja_argv.data());
  std::fprintf(stderr, "zorbuild: cannot start ninja: %s\n", std::strerror(errno));
  return 2;
}
