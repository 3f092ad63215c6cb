// zorbuild run whole, in a fresh folder, with the native tonepress: the targets' bytes, what a
// second build, a touched source, a changed setting and --rebuild rebuild, failures, and builds
// that are killed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/zyrbase/core/compile_report.h"
#include "host/zyrbase/core/link_header.h"
#include "platform/testing/temp_dir.h"

extern char** environ;

namespace {

const std::string kZorbuild = ZORBUILD_PATH;
const std::string kTonepress = TONEPRESS_PATH;
const std::string kSamples = SAMPLES_DIR;

// The folder of the native tonepress first on PATH, so that the profile's bare
// "tonepress.exe" finds it, as the host finds tonepress.exe beside it.
class ZorbuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string folder = std::filesystem::path(kTonepress).parent_path().string();
    setenv("PATH", (folder + ":" + saved_path_).c_str(), 1);
    dir_.Write("sounds/a.wav", ReadBytes(kSamples + "/hello-mono16.wav"));
    dir_.Write("sounds/b.wav", ReadBytes(kSamples + "/count-mono8.wav"));
    dir_.Write("sounds/c.wav", ReadBytes(kSamples + "/sweep-stereo8.wav"));
    dir_.Write("sounds/tune.mid", std::string("MThd\0\0\0\6", 8));
    dir_.Write("pal/dusk.pal", ReadBytes(kSamples + "/project/palettes/dusk.pal"));
    dir_.Write("profile.ini",
               "[SoundPlugin]\r\nCompilerExe=tonepress.exe\r\nCompilerArgs=-quiet\r\n"
               "[PalettePlugin]\r\nCompilerExe=\r\n");
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  static std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  RunResult Build(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {kZorbuild, "demo.lpj", "--profile", "profile.ini"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(kZorbuild, args, dir_.path());
  }

  // The payload after the target's link header, which must be that of `id` and `name`.
  std::vector<uint8_t> Payload(const std::string& target, int id, const std::string& name) {
    const std::vector<uint8_t> bytes = dir_.Read(target);
    zyrbase::LinkHeader header;
    EXPECT_EQ(zyrbase::ParseLinkHeader(bytes.data(), bytes.size(), &header),
              zyrbase::LinkHeaderParse::Parsed)
        << target;
    EXPECT_EQ(header.id, id) << target;
    EXPECT_EQ(header.name, name) << target;
    EXPECT_EQ(header.payload_size, bytes.size() - header.header_size) << target;
    return std::vector<uint8_t>(bytes.begin() + static_cast<long>(header.header_size), bytes.end());
  }

  // What tonepress writes for `source` with `options`.
  std::vector<uint8_t> Tonepress(const std::string& source, std::vector<std::string> options) {
    std::vector<std::string> args = {kTonepress, "-quiet", "-source", source, "-bin", "expected"};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(RunProgram(kTonepress, args, dir_.path()).status, 0);
    return dir_.Read("expected.bin");
  }

  // The files Ninja said it built: the descriptions of its progress lines, in order.
  static std::vector<std::string> Built(const std::string& out) {
    std::vector<std::string> built;
    size_t start = 0;
    while (start < out.size()) {
      size_t end = out.find('\n', start);
      if (end == std::string::npos) end = out.size();
      const std::string line = out.substr(start, end - start);
      const size_t close = line.find("] ");
      if (!line.empty() && line[0] == '[' && close != std::string::npos) {
        built.push_back(line.substr(close + 2));
      }
      start = end + 1;
    }
    return built;
  }

  void Touch(const std::string& relative) {
    const auto path = dir_.At(relative);
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  }

  TempDir dir_;
  std::string saved_path_;
};

std::string Project(int folder_level) {
  return "Lumbra project\r\nVersion 24\r\nOutput \"out\"\r\nRoot \"Demo\"\r\n"
         "  Group Sound \"Sounds\" ID=1\r\n"
         "    Info Sound CompressionRate=-1 AudibilityLimit=2 FadeOutTime=100 StreamLimit=-1\r\n"
         "    Folder \"Loud\"\r\n"
         "      Info Sound CompressionRate=3 AudibilityLimit=" +
         std::to_string(folder_level) +
         " FadeOutTime=-1 StreamLimit=-1\r\n"
         "      File Sound \"A\" ID=11 Source=\"sounds\\a.wav\"\r\n"
         "      File Sound \"B\" ID=12 Source=\"sounds\\b.wav\"\r\n"
         "    File Sound \"C\" ID=13 Source=\"sounds\\c.wav\"\r\n"
         "    File Sound \"Tune\" ID=14 Source=\"sounds\\tune.mid\"\r\n"
         "  Group Palette \"Palettes\" ID=2\r\n"
         "    File Palette \"Dusk\" ID=21 Source=\"pal\\dusk.pal\"\r\n";
}

TEST_F(ZorbuildTest, TheHostsBytesThenOnlyWhatChanged) {
  dir_.Write("demo.lpj", Project(5));
  RunResult run = Build();
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Built(run.out).size(), 5u) << run.out;
  EXPECT_EQ(Payload("out/ID_WAV_A.bin", 11, "A"), Tonepress("sounds/a.wav", {"-volume", "5", "-crop", "100"}));
  EXPECT_EQ(Payload("out/ID_WAV_B.bin", 12, "B"), Tonepress("sounds/b.wav", {"-volume", "5", "-crop", "100"}));
  EXPECT_EQ(Payload("out/ID_WAV_C.bin", 13, "C"), Tonepress("sounds/c.wav", {"-volume", "2", "-crop", "100"}));
  EXPECT_EQ(Payload("out/ID_WAV_TUNE.bin", 14, "Tune"), dir_.Read("sounds/tune.mid"));
  EXPECT_EQ(Payload("out/ID_PAL_DUSK.bin", 21, "Dusk"), dir_.Read("pal/dusk.pal"));
  EXPECT_TRUE(dir_.Exists("out/ID_WAV_A.err"));
  EXPECT_TRUE(dir_.Exists("out.ninja"));  // beside the output folder
  // The copies' notes as the host writes them.
  EXPECT_NE(run.out.find("No palette compiler specified: assuming old ZorRgbPalette format\n"),
            std::string::npos);

  run = Build();
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("ninja: no work to do."), std::string::npos) << run.out;

  Touch("sounds/b.wav");
  run = Build();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Built(run.out), std::vector<std::string>{"B (Sound)"}) << run.out;

  // The folder's level changes the command lines of A and B only.
  dir_.Write("demo.lpj", Project(6));
  run = Build({"-j", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Built(run.out), (std::vector<std::string>{"A (Sound)", "B (Sound)"})) << run.out;
  EXPECT_EQ(Payload("out/ID_WAV_A.bin", 11, "A"), Tonepress("sounds/a.wav", {"-volume", "6", "-crop", "100"}));

  run = Build({"--rebuild", "-j", "2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Built(run.out).size(), 5u) << run.out;
  EXPECT_EQ(Payload("out/ID_WAV_C.bin", 13, "C"), Tonepress("sounds/c.wav", {"-volume", "2", "-crop", "100"}));
  EXPECT_FALSE(dir_.Exists("out/ID_WAV_A.tmp"));
}

// --rebuild gives the old targets the time of the epoch's first second; a source of that time
// or older (an archive's or a package store's) still has its target made again. The copied
// files show it: a compiled file also depends on its compiler, which is newer.
TEST_F(ZorbuildTest, RebuildMakesTargetsOfSourcesDatedAtTheEpoch) {
  dir_.Write("demo.lpj", Project(5));
  ASSERT_EQ(Build().status, 0);
  for (const time_t seconds : {0, 1}) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    for (const char* source : {"sounds/a.wav", "sounds/tune.mid", "pal/dusk.pal"}) {
      ASSERT_EQ(utimensat(AT_FDCWD, dir_.At(source).c_str(), times, 0), 0) << source;
    }
    const RunResult run = Build({"--rebuild", "-j", "1"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Built(run.out), (std::vector<std::string>{"A (Sound)", "B (Sound)", "C (Sound)",
                                                        "Tune (Sound)", "Dusk (Palette)"}))
        << seconds << "\n" << run.out;
    EXPECT_EQ(Payload("out/ID_PAL_DUSK.bin", 21, "Dusk"), dir_.Read("pal/dusk.pal"));
  }
}

TEST_F(ZorbuildTest, AFailureStopsNoOtherFileAndReadsAsTheHostsLines) {
  dir_.Write("demo.lpj",
             "Lumbra project\r\nVersion 24\r\nOutput \"out\"\r\nRoot \"Demo\"\r\n"
             "  Group Sound \"Sounds\" ID=1\r\n"
             "    File Sound \"Zero\" ID=11 Source=\"sounds\\a.wav\"\r\n"
             "      Info Sound CompressionRate=-1 AudibilityLimit=0 FadeOutTime=-1 StreamLimit=-1\r\n"
             "    File Sound \"Gone\" ID=12 Source=\"sounds\\gone.wav\"\r\n"
             "    File Sound \"Bare\" ID=13 IDName=\"ID_BARE\"\r\n"
             "    File Sound \"Good\" ID=14 Source=\"sounds\\b.wav\"\r\n"
             "  Group Palette \"Palettes\" ID=2\r\n"
             "    File Palette \"Gone\" ID=21 Source=\"pal\\gone.pal\"\r\n");
  dir_.Write("profile.ini", "[SoundPlugin]\r\nCompilerExe=tonepress.exe\r\n"
                            "[PalettePlugin]\r\nCompilerExe=\r\n");
  RunResult run = Build();
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_TRUE(dir_.Exists("out/ID_WAV_B.bin"));
  for (const char* absent : {"out/ID_WAV_A.bin", "out/ID_WAV_GONE.bin", "out/ID_BARE.bin",
                             "out/ID_PAL_GONE.bin"}) {
    EXPECT_FALSE(dir_.Exists(absent)) << absent;
  }
  // The reason, then the error file's lines after four blanks.
  for (const char* err : {"out/ID_WAV_A.err", "out/ID_WAV_GONE.err"}) {
    const std::string lines = zyrbase::ExitStatusLine("tonepress.exe", 1) +
                              zyrbase::IndentedErrorLines(dir_.ReadText(err));
    EXPECT_NE(dir_.ReadText(err), "") << err;
    EXPECT_NE(run.out.find(lines), std::string::npos) << lines << "\nin\n" << run.out;
  }
  EXPECT_NE(run.out.find(zyrbase::NoSourceFileLine("Bare", "Sound")), std::string::npos);
  EXPECT_NE(run.out.find("    Error: cannot copy \""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  Error: cannot copy palette file\n"), std::string::npos) << run.out;

  // Built again: the failed ones are tried again, the good one is done.
  run = Build();
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> built = Built(run.out);
  EXPECT_EQ(built.size(), 4u) << run.out;
  for (const std::string& name : built) EXPECT_NE(name, "Good (Sound)");
}

// The reason, then the line naming the profile key to mend, as the host writes them.
TEST_F(ZorbuildTest, ACompilerThatCannotStartNamesItsProfileKey) {
  dir_.Write("demo.lpj",
             "Lumbra project\r\nVersion 24\r\nOutput \"out\"\r\nRoot \"Demo\"\r\n"
             "  Group Sound \"Sounds\" ID=1\r\n"
             "    File Sound \"A\" ID=11 Source=\"sounds\\a.wav\"\r\n"
             "  Group Palette \"Palettes\" ID=2\r\n"
             "    File Palette \"Dusk\" ID=21 Source=\"pal\\dusk.pal\"\r\n");
  dir_.Write("garbage", "not a program\n");
  chmod(dir_.At("garbage").c_str(), 0755);
  const struct {
    std::string exe;
    int error;
  } cases[] = {
      {"nothere.exe", ENOENT},           // found nowhere
      {dir_.At("garbage"), ENOEXEC},     // found, but the system cannot run it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    dir_.Write("profile.ini", "[SoundPlugin]\r\nCompilerExe=" + c.exe +
                                  "\r\n[PalettePlugin]\r\nCompilerExe=nohue.exe\r\n");
    const RunResult run = Build();
    EXPECT_EQ(run.status, 1) << run.out;
    const std::string sound = zyrbase::CannotStartLine(c.exe, std::strerror(c.error)) +
                              zyrbase::MissingCompilerLine("SoundPlugin");
    const std::string palette = zyrbase::CannotStartLine("nohue.exe", std::strerror(ENOENT)) +
                                zyrbase::MissingCompilerLine("PalettePlugin");
    EXPECT_NE(run.out.find(sound), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(palette), std::string::npos) << run.out;
    EXPECT_FALSE(dir_.Exists("out/ID_WAV_A.bin"));
    EXPECT_FALSE(dir_.Exists("out/ID_PAL_DUSK.bin"));
  }
}

// A compiler that ends well without writing the temporary file the step made for it, or that
// leaves something else there, fails its file with the host's line and leaves no target, an
// old one included; one that writes an empty resource made it.
TEST_F(ZorbuildTest, ACompilerThatMakesNoFileFailsWithTheHostsLine) {
  dir_.Write("demo.lpj",
             "Lumbra project\r\nVersion 24\r\nOutput \"out\"\r\nRoot \"Demo\"\r\n"
             "  Group Sound \"Sounds\" ID=1\r\n"
             "    File Sound \"A\" ID=11 Source=\"sounds\\a.wav\"\r\n");
  std::string target = dir_.At("out/ID_WAV_A.bin");
  for (char& c : target) c = c == '/' ? '\\' : c;
  const std::string take_bin =
      "#!/bin/sh\n"
      "while [ $# -gt 0 ]; do [ \"$1\" = -bin ] && bin=$2; shift; done\n"
      "bin=$(printf '%s' \"$bin\" | tr '\\\\' /)\n";
  const struct {
    const char* script;
    std::string line;
  } cases[] = {
      {"#!/bin/sh\necho said nothing\n", zyrbase::NoTargetLine(dir_.At("quiet"), target)},
      {": > \"$bin\"\n", ""},  // an empty resource is one it made
      {"rm -f \"$bin\"; mkdir \"$bin\"\n", zyrbase::LinkHeaderLine(target)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string script = c.script[0] == '#' ? c.script : take_bin + c.script;
    dir_.Write("quiet", script);
    chmod(dir_.At("quiet").c_str(), 0755);
    dir_.Write("profile.ini", "[SoundPlugin]\r\nCompilerExe=" + dir_.At("quiet") + "\r\n");
    dir_.Write("out/ID_WAV_A.bin", "an old target");
    const RunResult run = Build();
    if (c.line.empty()) {
      EXPECT_EQ(run.status, 0) << run.out;
      EXPECT_EQ(Payload("out/ID_WAV_A.bin", 11, "A"), std::vector<uint8_t>());
      continue;
    }
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << c.line << "\nin\n" << run.out;
    EXPECT_FALSE(dir_.Exists("out/ID_WAV_A.bin"));
  }
}

TEST_F(ZorbuildTest, AProjectTheHostRefusesBuildsNothing) {
  const struct {
    std::vector<std::string> args;
    std::string text;  // the project
    std::string err;
  } cases[] = {
      {{}, "Lumbra project\r\nVersion 24\r\nRoot \"D\"\r\n  Folder \"F\"\r\n",
       "demo.lpj(4): "},
      {{}, "Lumbra project\r\nVersion 24\r\nRoot \"D\"\r\n  Group Tile \"T\" ID=1\r\n",
       "demo.lpj(4): no plug-in registers the type \"Tile\"\n"},
      {{"-j", "x"}, "", "zorbuild: -j needs a number, not \"x\"\n"},
      {{"--color"}, "", "zorbuild: unknown option \"--color\"\n"},
  };
  for (const auto& c : cases) {
    dir_.Write("demo.lpj", c.text);
    const RunResult run = Build(c.args);
    EXPECT_EQ(run.status, 2) << c.text;
    EXPECT_EQ(run.err.compare(0, c.err.size(), c.err), 0) << run.err;
    EXPECT_FALSE(dir_.Exists("demo.ninja"));
  }
}

// A compiler that writes half its target, tells the test its process number through the FIFO
// "started", and goes on only when the test writes a line to the FIFO "go".
constexpr char kHalfCompiler[] =
    "#!/bin/sh\n"
    "while [ $# -gt 0 ]; do [ \"$1\" = -bin ] && bin=$2; shift; done\n"
    "bin=$(printf '%s' \"$bin\" | tr '\\\\' /)\n"
    "printf half > \"$bin\"\n"
    "echo $$ > started\n"
    "read line < go\n"
    "printf rest >> \"$bin\"\n";

class KilledBuildTest : public ZorbuildTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ZorbuildTest::SetUp();
    dir_.Write("half", kHalfCompiler);
    chmod(dir_.At("half").c_str(), 0755);
    ASSERT_EQ(mkfifo(dir_.At("started").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir_.At("go").c_str(), 0600), 0);
    dir_.Write("profile.ini", "[SoundPlugin]\r\nCompilerExe=" + dir_.At("half") +
                                  "\r\nCompilerArgs=-quiet\r\n");
    dir_.Write("demo.lpj",
               "Lumbra project\r\nVersion 24\r\nOutput \"out\"\r\nRoot \"Demo\"\r\n"
               "  Group Sound \"Sounds\" ID=1\r\n"
               "    File Sound \"A\" ID=11 Source=\"sounds\\a.wav\"\r\n");
  }

  // Starts zorbuild in the folder; its output into the file "log".
  pid_t Start() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string log = dir_.At("log");
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> words = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.path(),
                                      kZorbuild, "demo.lpj", "--profile", "profile.ini"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // Waits until the compiler has written half its target; returns its process number.
  pid_t WaitForHalf() {
    std::ifstream started(dir_.At("started"));
    pid_t pid = 0;
    started >> pid;
    return pid;
  }

  void LetGo() { std::ofstream(dir_.At("go")) << "go\n"; }

  // Returns once the process `pid` (not a child of the test) has ended: Ninja reaps the shell it
  // ran the step in, which may end before the step and its compiler do.
  static void WaitForEnd(pid_t pid) {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return;  // ended already
    pollfd ended = {fd, POLLIN, 0};
    while (poll(&ended, 1, -1) < 0 && errno == EINTR) {
    }
    close(fd);
  }

  static pid_t ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t close = text.rfind(')');
    return close == std::string::npos ? 0 : std::atoi(text.c_str() + close + 4);
  }
};

TEST_P(KilledBuildTest, LeavesNoTargetTheNextBuildTakesAsDone) {
  const int number = GetParam();
  const pid_t build = Start();
  const pid_t compiler = WaitForHalf();
  ASSERT_GT(compiler, 0);
  EXPECT_EQ(dir_.ReadText("out/ID_WAV_A.tmp"), "half");
  const pid_t step = ParentOf(compiler);
  ASSERT_GT(step, 0);
  if (number == SIGKILL) {
    // Everything ends at once, as when the machine stops: the build, its step, the compiler.
    kill(build, SIGKILL);
    kill(step, SIGKILL);
    kill(compiler, SIGKILL);
  } else {
    kill(build, number);  // Ninja hands it on to the step and its compiler
  }
  int status = 0;
  waitpid(build, &status, 0);
  WaitForEnd(step);
  WaitForEnd(compiler);
  EXPECT_FALSE(dir_.Exists("out/ID_WAV_A.bin"));
  if (number != SIGKILL) {
    EXPECT_FALSE(dir_.Exists("out/ID_WAV_A.tmp"));
  }

  // The next build compiles it again, to the end this time.
  const pid_t again = Start();
  ASSERT_GT(WaitForHalf(), 0);
  LetGo();
  waitpid(again, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir_.ReadText("log");
  const std::vector<uint8_t> payload = Payload("out/ID_WAV_A.bin", 11, "A");
  EXPECT_EQ(std::string(payload.begin(), payload.end()), "halfrest");
  EXPECT_FALSE(dir_.Exists("out/ID_WAV_A.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledBuildTest, ::testing::Values(SIGTERM, SIGINT, SIGKILL));

}  // namespace
