// End-to-end tests of tonepress: the built program runs in a fresh temporary directory on
// fixtures built there; the tests check the files it leaves, its standard output, its report
// stream (standard error or the -errors log) and its exit status.
//
// The arithmetic of the single steps (parser, cropping, conversion, stream decision) is covered
// by the unit tests beside the steps; these tests are about the program as a user runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "tools/common/testing/banner.h"
#include "tools/common/testing/fixture.h"
#include "platform/testing/platform_errors.h"
#include "platform/testing/temp_dir.h"
#include "tools/common/testing/text_stream.h"
#include "tools/tonepress/streaming.h"
#include "tools/tonepress/testing/wave_builder.h"
#include "tools/tonepress/wave_compile_context.h"
#include "tools/tonepress/wave_header.h"

namespace {

using namespace wave_header;

// The program's path is fixed when the tests are built, by a macro the build has to define. The
// help text repeats this name in its syntax line.
const std::string kTonepress = TONEPRESS_PATH;

// The closing line of a failed run. Quiet runs leave it out, and so do runs that end because the
// error log cannot be opened or written.
const std::string kFailed = "Wave file compilation failed.\n";
// Expected whenever "-volume" is absent or its value begins with a dash, in quiet runs too, but
// not for a streamed sound, whose samples are not read.
const std::string kVolumeNote =
    "Note: you can use \"-volume\" to specify an audibility level in % of the maximum volume for "
    "auto cropping\n";
// Expected when "-volume" is given without "-crop"; it then takes the place of the volume note.
const std::string kCropNote =
    "Note: you can use \"-crop\" to specify a cropping aggressivity (in milliseconds after going "
    "below audibility)\n";
// Follows the warning about a missing streamed copy when "-autocopy" was not given.
const std::string kAutocopyNote =
    "Note: Use the option \"-autocopy\" to automatically copy files if necessary\n";

// The help text, row by row, for the program started as `program`.
std::string HelpText(const std::string& program) {
  return std::string("  This utility translates Windows wave files (*.wav)\ninto binary files "
                     "(*.bin) understood by the project\narchive linker.\n") +
         "  Syntax: " + program + " option[s]\n" +
         "          where option is one of the following:\n " + "-help " +
         "            prints this listing of options\n" +
         " -source filename\tspecifies the input filename\n" +
         " -bin filename   specifies the output filename\n" +
         " -errors filename   specifies the error log filename\n" +
         " -volume percent    audibility level in % of max. volume\n" +
         " -crop time       crop after 'time' milliseconds below audibility\n" + " " + "-quiet " +
         "            forces program to run quietly\n" +
         " -stream KB\t\t\tsize limit of wave file to be streamed\n" +
         " -path path\t\tstreaming path\n" + "\n";
}


// The three statistics lines of a run that is not quiet; `percent` as "%4.1lf" prints it.
std::string Stats(unsigned length, unsigned reduction, const std::string& percent) {
  // The numbers are padded to six places and `percent` comes in already padded to four, so a
  // caller writes " 0.0" with its leading blank. Stats(800, 0, " 0.0") is the report of a sound
  // that loses nothing.
  char text[200];
  std::snprintf(text, sizeof text,
                "Total data size:   %6u bytes\nSize-reduction by: %6u bytes\nSize reduced by:   "
                "%s%%\n",
                length, reduction, percent.c_str());
  return text;
}

std::string Repeat(char c, size_t count) { return std::string(count, c); }

// The runtime's text for the error number `error`, as the reports end with it.
std::string ErrorText(int error) { return std::strerror(error); }

// The little-endian numbers at `at`; a field beyond the end throws, failing the test.
uint32_t Le16(const std::vector<uint8_t>& bytes, size_t at) {
  if (at + 2 > bytes.size()) throw std::out_of_range("no 16-bit field there");
  return ReadLe16(bytes.data() + at);
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  if (at + 4 > bytes.size()) throw std::out_of_range("no 32-bit field there");
  return ReadLe32(bytes.data() + at);
}

std::string Text(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
  // A range beyond the end gives an empty text, so a comparison with the expected identifier fails
  // in the test instead of reading past the bytes.
  if (at + count > bytes.size()) return "";
  return std::string(bytes.begin() + at, bytes.begin() + at + count);
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
  // As with Text, a short file gives an empty result and a failed comparison, not a read past the
  // end.
  if (at + count > bytes.size()) return {};
  return std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + count);
}

// `count` 16-bit samples of +value, -value, +value, ...: never quiet without "-volume".
std::vector<int> Alternating(size_t count, int value) {
  std::vector<int> samples(count);
  // Any nonzero value is audible at level 0, the level used without "-volume", so a sound made of
  // these keeps its full length.
  for (size_t i = 0; i < count; ++i) samples[i] = i % 2 == 0 ? value : -value;
  return samples;
}

// A 16-bit mono 22050 Hz sound that never falls silent: 800 data bytes, 844 bytes in all.
std::vector<uint8_t> Sound() {
  WaveLayout layout;
  layout.data = Samples16(Alternating(400, 1000));
  return BuildWave(layout);
}
const std::string kSoundStats = Stats(800, 0, " 0.0");

// An 8-bit mono WAVE file of exactly `total` bytes (at least 45) whose samples are all 200.
std::vector<uint8_t> WaveOfSize(size_t total) {
  WaveLayout layout;
  layout.bits = 8;
  // The 44 bytes taken off are the header, so `total` must exceed them; a smaller number would
  // wrap around. The value 200 lies 72 above the 8-bit midpoint 128, so the sound has no quiet end
  // at level 0.
  layout.data.assign(total - 44, 200);
  return BuildWave(layout);
}

// Tells the tests which expectation holds for standard output: a run with "-quiet" prints no
// banner.
bool QuietArgs(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "-quiet") != args.end();
}

// Runs tonepress in `dir` with `args` after the program name; its streams as text.
RunResult Tonepress(const TempDir& dir, std::vector<std::string> args) {
  return RunTextIn(dir, kTonepress, std::move(args));
}

Setup SoundAt(const std::string& name) { return File(name, Sound()); }
// A WAVE header followed by a hole, so that the file has `size` bytes but takes no room.
Setup SparseSound(const std::string& name, uintmax_t size) {
  // Name and size are captured by value because the setup runs later, once the test has its
  // directory. The real sound is written first and then stretched, so the file still begins with a
  // valid header.
  return [name, size](const TempDir& dir) {
    dir.Write(name, Sound());
    std::filesystem::resize_file(dir.At(name), size);
  };
}

// ---------------------------------------------------------------------------------------------
// Every message of the program, each with its report, exit status and what is left afterwards.

struct ReportCase {
  // Also becomes the test's name, so it has to be unique and made of letters, digits and
  // underscores, as GoogleTest demands.
  std::string name;
  Setup setup;
  std::vector<std::string> args;  // "{dir}" is the directory's absolute name
  std::string report;  // the whole report stream; "{dir}" as the tools show it
  int status;
  // Whether `output` exists after the run. For failures this is normally false, but a refused
  // output that names the input must still be there.
  bool output_left;
  // Looked up inside the test's directory. A case overrides it when the output goes elsewhere, or
  // to show that a missing directory was not created.
  std::string output = "out.bin";
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure; otherwise it
// would dump the bytes of the structure.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// A loud sound "snd.wav" plus further fixtures.
Setup WithSound(std::vector<Setup> more = {}) {
  more.insert(more.begin(), SoundAt("snd.wav"));
  return All(more);
}

// Both names lack an extension, so each run built on them also relies on ".wav" and ".bin" being
// added.
const std::vector<std::string> kCompile = {"-source", "snd", "-bin", "out"};

// The further options go behind the two names. As the first occurrence of an option wins, they
// cannot redirect the input or output.
std::vector<std::string> CompileWith(std::vector<std::string> more) {
  std::vector<std::string> args = kCompile;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The image of a WAVE file whose "data" chunk lies behind a long chunk, beyond the 512 bytes of
// the header check, with a chunk of size 0 on the way: only the load can see that it is broken.
std::vector<uint8_t> BrokenBeyondHeader() {
  WaveLayout layout;
  // The format chunk ends at offset 36, so the long chunk with its 8-byte head runs to 644, and
  // the empty chunk lies beyond the 512 bytes checked first. The report of this later refusal has
  // a colon before the file name, which the early one lacks.
  layout.chunks = {{"LIST", std::vector<uint8_t>(600, 'x')}, {"junk", {}}};
  layout.data = Samples16(Alternating(100, 1000));
  return BuildWave(layout);
}

std::vector<uint8_t> Rifx() {
  std::vector<uint8_t> bytes = Sound();
  // Turns "RIFF" into "RIFX", the identifier of the big-endian variant, while the rest stays a
  // valid little-endian sound. The refusal can therefore only come from the identifier.
  bytes[3] = 'X';
  return bytes;
}

std::vector<uint8_t> WaveWithBits(uint16_t format_tag, uint32_t byte_rate) {
  WaveLayout layout;
  layout.format_tag = format_tag;
  // The stored byte rate is what sets the sample width here: 22050 * 3 bytes a second for mono at
  // 22050 Hz make 3 bytes a sample, which the program reports as 24 bits.
  layout.byte_rate = byte_rate;
  layout.data.assign(300, 0x11);
  return BuildWave(layout);
}

// A loud 16-bit sound in the extensible format naming `sub_format`.
std::vector<uint8_t> ExtensibleSound(const std::vector<uint8_t>& sub_format,
                                     uint32_t format_size = 40) {
  WaveLayout layout;
  layout.data = Samples16(Alternating(400, 1000));
  // A `format_size` of 22 ends the format chunk before the sub-format, so even a PCM name cannot
  // be read from it and the file is refused with tag FFFE.
  MakeExtensible(&layout, sub_format, format_size);
  return BuildWave(layout);
}

// `tag` is the format tag as four hexadecimal digits in capitals. For an extensible file it is
// FFFE, not the tag of the sub-format.
std::string NotPcm(const std::string& tag) {
  return "input file \"snd.wav\" is not PCM audio (format tag 0x" + tag + ")\n";
}

#ifndef _WIN32
// Goes to standard error, as the log itself is lost. The device /dev/full accepts an open and
// fails each write with ENOSPC.
const std::string kLogLost = "Cannot write error log file: " + ErrorText(ENOSPC) + "\n";
#endif

const std::string kLongName = Repeat('a', 252);  // 256 characters with ".wav": one too many
// Above the 1023 characters a streaming path may have.
const std::string kLongPath = Repeat('p', 1100);

// Builds the table for one parameterized test. It is a function and not a constant because rows
// join texts made at run time, such as the system's error messages. Each row gives the complete
// report, so an additional or missing line fails it as well.
std::vector<ReportCase> ReportCases() {
  // Shared by the normal and the quiet run, which differ only in the closing failure line:
  // "-quiet" does not suppress this warning.
  const std::string must_copy =
      "Warning: you MUST copy the audio file into the streamed audio directory!\n"
      "   [snd.wav -> stream\\snd.wav]\n" +
      kAutocopyNote;
  // The rows also fix the order of the steps. A full disk shows up after the volume note and the
  // statistics, so cropping has reported before the output is written. The conversion warnings
  // follow the statistics too and leave status 0. A streamed sound reports neither note nor
  // statistics, and mu-law data, refused when compiled, passes when streamed. When the log cannot
  // be written, even an otherwise successful run leaves no output.
  return {
      // The driver.
      {"NoSource", WithSound(), {"-bin", "out"}, "No input filename given\n" + kFailed, 1, false},
      {"SourceValueBeginsWithDash", WithSound(), {"-source", "-bin", "out"},
       "No input filename given\n" + kFailed, 1, false},
      {"SourceLastWithoutValue", WithSound(), {"-bin", "out", "-source"},
       "No input filename given\n" + kFailed, 1, false},
      {"SourceMisspeltInCapitals", WithSound(), {"-Source", "snd", "-bin", "out"},
       "No input filename given\n" + kFailed, 1, false},
      {"QuietAlone", WithSound(), {"-quiet"}, "No input filename given\n", 1, false},
      {"NoBin", WithSound(), {"-source", "snd"}, "No output filename given\n" + kFailed, 1, false},
      {"BinValueIsTheQuietFlag", WithSound(), {"-source", "snd", "-bin", "-quiet"},
       "No output filename given\n", 1, false},
      {"InputMissing", WithSound(), {"-source", "missing", "-bin", "out"},
       "Cannot open input file \"missing.wav\": " + ErrorText(ENOENT) + "\n" + kFailed, 1, false},
      {"InputMissingByItsAbsoluteName", WithSound(), {"-source", "{dir}\\missing", "-bin", "out"},
       "Cannot open input file \"{dir}\\missing.wav\": " + ErrorText(ENOENT) + "\n" + kFailed, 1,
       false},
      {"InputInMissingDirectory", WithSound(), {"-source", "nodir/snd", "-bin", "out"},
       "Cannot open input file \"nodir\\snd.wav\": " + ErrorText(ENOENT) + "\n" + kFailed, 1,
       false},
      {"InputIsADirectory", WithSound({Directory("sounds.wav")}), {"-source", "sounds", "-bin", "out"},
       "Cannot open input file \"sounds.wav\": " + ErrorText(EISDIR) + "\n" + kFailed, 1, false},
      // Names as the home platform takes them: found in any letter case, either separator,
      // absolute names (with a drive letter on Windows) for the input and the output.
      {"InputFoundInOtherCapitals", File("SOUND.WAV", Sound()), {"-source", "sound", "-bin", "out"},
       kVolumeNote + kSoundStats, 0, true},
      {"InputInADirectoryOfOtherCapitals", File("Sounds/Snd.Wav", Sound()),
       {"-source", "sounds\\snd", "-bin", "out"}, kVolumeNote + kSoundStats, 0, true},
      {"AbsoluteNamesWithBackslashes", WithSound({Directory("res")}),
       {"-source", "{dir}\\snd", "-bin", "{dir}\\res\\out"}, kVolumeNote + kSoundStats, 0, true,
       "res/out.bin"},
      {"AbsoluteNamesWithSlashes", WithSound({Directory("res")}),
       {"-source", "{dir}/snd", "-bin", "{dir}/res/out"}, kVolumeNote + kSoundStats, 0, true,
       "res/out.bin"},
      {"InputNameTooLong", WithSound(), {"-source", kLongName, "-bin", "out"},
       "input filename too long (at most 255 characters): \"" + kLongName + "\"\n" + kFailed, 1,
       false},
      {"OutputNameTooLong", WithSound(), {"-source", "snd", "-bin", kLongName},
       "output filename too long (at most 255 characters): \"" + kLongName + "\"\n" + kFailed, 1,
       false},
      {"OutputInMissingDirectory", WithSound(), {"-source", "snd", "-bin", "nodir/out"},
       "Cannot open output file \"nodir\\out.bin\": " + ErrorText(ENOENT) + "\n" + kFailed, 1,
       false, "nodir"},
      {"OutputInMissingDirectoryByItsAbsoluteName", WithSound(),
       {"-source", "snd", "-bin", "{dir}\\nodir\\out"},
       "Cannot open output file \"{dir}\\nodir\\out.bin\": " + ErrorText(ENOENT) + "\n" + kFailed,
       1, false, "nodir"},
      {"OutputIsADirectory", WithSound({Directory("outdir.bin")}),
       {"-source", "snd", "-bin", "outdir"},
       "Cannot open output file \"outdir.bin\": " + ErrorText(EISDIR) + "\n" + kFailed, 1, false},
      {"OutputIsTheInput", WithSound(), {"-source", "snd", "-bin", "snd.wav"},
       "Cannot open output file \"snd.wav\": it is the input file\n" + kFailed, 1, true,
       "snd.wav"},
      {"OutputIsTheInputByItsAbsoluteNameInCapitals", WithSound(),
       {"-source", "snd", "-bin", "{dir}\\SND.WAV"},
       "Cannot open output file \"{dir}\\SND.WAV\": it is the input file\n" + kFailed, 1, true,
       "snd.wav"},
#ifndef _WIN32
      // A full disk, made here by /dev/full, has no stand-in on Windows (POSIX only).
      {"OutputWriteFails", WithSound({Symlink("full.bin", "/dev/full")}),
       {"-source", "snd", "-bin", "full"},
       kVolumeNote + kSoundStats +
           "error writing to output file \"full.bin\": " + ErrorText(ENOSPC) + "\n" + kFailed,
       1, false,
       "full.bin"},
#endif

      // WAVE input.
      {"EmptyInput", File("empty.wav", {}), {"-source", "empty", "-bin", "out"},
       "Cannot read input header from \"empty.wav\": No data available\n" + kFailed, 1, false},
      {"TextInputRemovesEarlierOutput",
       All({File("text.wav", {'h', 'e', 'l', 'l', 'o', '\n'}), File("out.bin", {'o', 'l', 'd'})}),
       {"-source", "text", "-bin", "out"},
       "input file is not a WAVE file \"text.wav\"\n" + kFailed, 1, false},
      {"RifxInput", File("snd.wav", Rifx()), kCompile,
       "input file is not a WAVE file \"snd.wav\"\n" + kFailed, 1, false},
      {"QuietTextInput", File("text.wav", {'h', 'i'}), {"-quiet", "-source", "text", "-bin", "out"},
       "input file is not a WAVE file \"text.wav\"\n", 1, false},
      {"BrokenBeyondTheHeader", File("snd.wav", BrokenBeyondHeader()), kCompile,
       "input file is not a WAVE file: \"snd.wav\"\n" + kFailed, 1, false},
      {"InputOver4GB", SparseSound("snd.wav", uintmax_t{5} << 30), kCompile,
       "input file \"snd.wav\" is too large: 5368709120 bytes (a WAVE file has at most "
       "4294967295)\n" +
           kFailed,
       1, false},

      // Cropping.
      {"VolumeNote", WithSound(), kCompile, kVolumeNote + kSoundStats, 0, true},
      {"VolumeValueBeginsWithDash", WithSound(), CompileWith({"-volume", "-5"}),
       kVolumeNote + kSoundStats, 0, true},
      {"CropNote", WithSound(), CompileWith({"-volume", "50"}), kCropNote + kSoundStats, 0, true},
      {"CropWithoutVolumeIsNotRead", WithSound(), CompileWith({"-crop", "1"}),
       kVolumeNote + kSoundStats, 0, true},
      {"VolumeZero", WithSound(), CompileWith({"-volume", "0"}),
       "Invalid audibility level option: '0'\n" + kFailed, 1, false},
      {"VolumeNotANumber", WithSound(), CompileWith({"-volume", "loud"}),
       "Invalid audibility level option: 'loud'\n" + kFailed, 1, false},
      {"Crop1", WithSound(), CompileWith({"-volume", "50", "-crop", "1"}),
       "Invalid cropping aggressivity option: '1'\n" + kFailed, 1, false},
      {"CropNotANumber", WithSound(), CompileWith({"-volume", "50", "-crop", "soon"}),
       "Invalid cropping aggressivity option: 'soon'\n" + kFailed, 1, false},
      {"TwentyFourBitSource", File("snd.wav", WaveWithBits(1, 22050 * 3)), kCompile,
       kVolumeNote + "Invalid number of bits per sample: 24\n" + kFailed, 1, false},
      {"AdpcmSource", File("snd.wav", WaveWithBits(2, 11155)), kCompile,
       NotPcm("0002") + kFailed, 1, false},
      {"FloatSource", File("snd.wav", WaveWithBits(3, 22050 * 4)), kCompile,
       NotPcm("0003") + kFailed, 1, false},
      {"ALawSource", File("snd.wav", WaveWithBits(6, 22050)), kCompile, NotPcm("0006") + kFailed,
       1, false},
      {"MuLawSource", File("snd.wav", WaveWithBits(7, 22050)), kCompile,
       NotPcm("0007") + kFailed, 1, false},
      {"QuietMuLawSource", File("snd.wav", WaveWithBits(7, 22050)), CompileWith({"-quiet"}),
       NotPcm("0007"), 1, false},
      {"ExtensibleFloatSource", File("snd.wav", ExtensibleSound(FloatSubFormat())), kCompile,
       NotPcm("FFFE") + kFailed, 1, false},
      {"ExtensibleWithoutSubFormat", File("snd.wav", ExtensibleSound(PcmSubFormat(), 22)),
       kCompile, NotPcm("FFFE") + kFailed, 1, false},
      {"ExtensiblePcmSource", File("snd.wav", ExtensibleSound(PcmSubFormat())), kCompile,
       kVolumeNote + kSoundStats, 0, true},
      {"MuLawSoundIsStreamedAsItIs",
       All({File("snd.wav", WaveWithBits(7, 22050)), File("stream/snd.wav", WaveWithBits(7, 22050))}),
       CompileWith({"-stream", "0", "-path", "stream"}), "", 0, true},

      // Conversion warnings: the compilation goes on.
      {"Bits20", WithSound(), CompileWith({"-bits", "20"}),
       kVolumeNote + kSoundStats + "invalid 'sample bit range' option: \"20\"\n", 0, true},
      {"Channels3", WithSound(), CompileWith({"-channels", "3"}),
       kVolumeNote + kSoundStats + "invalid 'number of channels' option: \"3\"\n", 0, true},
      {"Freq0", WithSound(), CompileWith({"-freq", "0"}),
       kVolumeNote + kSoundStats + "invalid 'frequency' option: \"0\"\n", 0, true},
      {"FreqNotANumber", WithSound(), CompileWith({"-freq", "fast"}),
       kVolumeNote + kSoundStats + "invalid 'frequency' option: \"fast\"\n", 0, true},
      {"AllThreeWarnings", WithSound(),
       CompileWith({"-bits", "32", "-channels", "0", "-freq", "99999"}),
       kVolumeNote + kSoundStats + "invalid 'sample bit range' option: \"32\"\n" +
           "invalid 'number of channels' option: \"0\"\n" +
           "invalid 'frequency' option: \"99999\"\n",
       0, true},

      // Streaming.
      {"StreamLimitNotANumber", WithSound(), CompileWith({"-stream", "big", "-path", "stream"}),
       "invalid stream limit in file \"snd.wav\": \"big\"\n" + kFailed, 1, false},
#ifndef _WIN32
      {"StreamHeaderNotWritten", WithSound({Symlink("full.bin", "/dev/full"), Directory("stream")}),
       {"-source", "snd", "-bin", "full", "-stream", "0", "-path", "stream"},
       "Cannot write stream header information into output file \"full.bin\": " +
           ErrorText(ENOSPC) + "\n" + kFailed,
       1, false, "full.bin"},
#endif
      {"StreamWithoutPath", WithSound(), CompileWith({"-stream", "0"}),
       "Error: No path given for streamed audio files (Use option \"-path pathname\"\n" + kFailed,
       1, false},
      {"StreamPathTooLong", WithSound(), CompileWith({"-stream", "0", "-path", kLongPath}),
       "streaming path too long (at most 1023 characters): \"" + kLongPath + "\"\n" + kFailed, 1,
       false},
      {"StreamedCopyMissing", WithSound({Directory("stream")}),
       CompileWith({"-stream", "0", "-path", "stream"}), must_copy + kFailed, 1, false},
      {"StreamedCopyMissingQuiet", WithSound({Directory("stream")}),
       CompileWith({"-quiet", "-stream", "0", "-path", "stream"}), must_copy, 1, false},
      {"StreamedCopyPresent", WithSound({SoundAt("stream/snd.wav")}),
       CompileWith({"-stream", "0", "-path", "stream"}), "", 0, true},
      {"StreamedCopyPresentWithAutocopy", WithSound({SoundAt("stream/snd.wav")}),
       CompileWith({"-stream", "0", "-path", "stream", "-autocopy"}), "", 0, true},
      {"StreamedCopyDiffersInSize", WithSound({File("stream/snd.wav", WaveOfSize(1000))}),
       CompileWith({"-stream", "0", "-path", "stream"}),
       "Warning: the streamed audio file in the sound directory differs in size from the original "
       "by more than 10%!\n   [snd.wav: 844 Byte -> stream\\snd.wav: 1000 Byte]\n",
       0, true},
      {"AutocopySucceeds", WithSound(),
       CompileWith({"-stream", "0", "-path", "stream", "-autocopy"}),
       "Note: copied 0 KB from 'snd.wav' to 'stream\\snd.wav'\n", 0, true},
      {"AutocopyFails", WithSound({File("blocker", {'x'})}),
       CompileWith({"-stream", "0", "-path", "blocker", "-autocopy"}),
       "Unable to copy 'snd.wav' to 'blocker\\snd.wav' : " + ErrorText(kErrorPathThroughAFile) +
           "\n" + kFailed,
       1, false},
      {"AutocopyRefreshesACopyOfAnotherSize", WithSound({File("stream/snd.wav", WaveOfSize(1000))}),
       CompileWith({"-stream", "0", "-path", "stream", "-autocopy"}),
       "Note: copied 0 KB from 'snd.wav' to 'stream\\snd.wav'\n", 0, true},
      {"AutocopyRefreshesACopyOfTheSameSize",
       WithSound({File("stream/snd.wav", std::vector<uint8_t>(Sound().size(), 0))}),
       CompileWith({"-stream", "0", "-path", "stream", "-autocopy"}),
       "Note: copied 0 KB from 'snd.wav' to 'stream\\snd.wav'\n", 0, true},

#ifndef _WIN32
      // The error log cannot be written: its reports are lost, the run fails with -1.
      {"ErrorLogCannotBeWritten", WithSound({Symlink("full.err", "/dev/full")}),
       CompileWith({"-errors", "full"}), kLogLost, kExitStatusMinusOne, false},
      {"ErrorLogCannotBeWrittenAfterAFailure", WithSound({Symlink("full.err", "/dev/full")}),
       {"-source", "missing", "-bin", "out", "-errors", "full"}, kLogLost, kExitStatusMinusOne,
       false},
      {"ErrorLogCannotBeWrittenWhenStreaming",
       WithSound({Symlink("full.err", "/dev/full"), File("stream/snd.wav", WaveOfSize(1000))}),
       CompileWith({"-errors", "full", "-stream", "0", "-path", "stream"}), kLogLost,
       kExitStatusMinusOne, false},
#endif
  };
}

class TonepressEndToEndReports : public ::testing::TestWithParam<ReportCase> {};

// Runs one row of the table: set up the files, start the program, then compare the report, the
// status, standard output and what is left of the output.
TEST_P(TonepressEndToEndReports, ReportStatusAndOutput) {
  const ReportCase& c = GetParam();
  TempDir dir;
  c.setup(dir);
  std::vector<std::string> args;
  // The directory's name is known only now, so the "{dir}" of the table is replaced here for the
  // arguments and, in the form the tools print, for the report.
  for (const std::string& arg : c.args) args.push_back(InDir(dir, arg));
  const RunResult result = Tonepress(dir, args);
  EXPECT_EQ(result.err, InDirAsShown(dir, c.report));
  EXPECT_EQ(result.status, c.status);
  if (QuietArgs(c.args)) {
    EXPECT_EQ(result.out, "");
  } else {
    EXPECT_TRUE(IsBanner(result.out)) << result.out;
  }
  // For the rows that write through a link to /dev/full this also requires that the link is gone
  // after the failure.
  EXPECT_EQ(dir.Exists(c.output), c.output_left) << c.output;
  if (c.output_left) {
    // An output that counts as left must hold something, whether it is a compiled sound, a stream
    // header or the untouched input.
    EXPECT_FALSE(dir.Read(c.output).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(AllMessages, TonepressEndToEndReports, ::testing::ValuesIn(ReportCases()),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return info.param.name;
                         });

// ---------------------------------------------------------------------------------------------
// Start-up: no arguments, help, quiet runs, the error log.

TEST(TonepressEndToEndStartup, NoArgumentsPrintsBannerAndHint) {
  TempDir dir;
  const RunResult result = Tonepress(dir, {});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const std::string hint = "Use '-help' to get help\n\n";
  // Guards the subtraction below: with a shorter output the unsigned difference would wrap around
  // and substr would throw.
  ASSERT_GE(result.out.size(), hint.size());
  EXPECT_EQ(result.out.substr(result.out.size() - hint.size()), hint);
  EXPECT_TRUE(IsBanner(result.out.substr(0, result.out.size() - hint.size()))) << result.out;
  // A run without arguments must not create any file, not even an empty output or log.
  EXPECT_TRUE(Listing(dir).empty());
}

struct HelpCase {
  std::string name;
  std::vector<std::string> args;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class TonepressEndToEndHelp : public ::testing::TestWithParam<HelpCase> {};

// Help takes precedence over the rest of the command line, wherever it stands. The run succeeds,
// and the other options are not acted upon.
TEST_P(TonepressEndToEndHelp, PrintsHelpAndOpensNothing) {
  TempDir dir;
  // With the sound in place the other options of some rows would make a valid compilation, so a
  // missing output shows that help prevented it and not a missing input.
  dir.Write("snd.wav", Sound());
  const RunResult result = Tonepress(dir, GetParam().args);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const std::string help = HelpText(kTonepress);
  // With "-quiet" the help must be the entire output; otherwise it has to be the end of it, with
  // nothing but the banner in front.
  if (QuietArgs(GetParam().args)) {
    EXPECT_EQ(result.out, help);
  } else {
    ASSERT_GE(result.out.size(), help.size());
    EXPECT_EQ(result.out.substr(result.out.size() - help.size()), help);
    EXPECT_TRUE(IsBanner(result.out.substr(0, result.out.size() - help.size()))) << result.out;
  }
  // Neither the output nor the error log is created, nor anything else.
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"snd.wav"});
}

// The rows put "-help" alone, first, last, behind "-bin" where a value is expected, and on either
// side of "-quiet". The last place for "-quiet", after everything else, shows that it acts on the
// banner whatever its position.
INSTANTIATE_TEST_SUITE_P(
    Placements, TonepressEndToEndHelp,
    ::testing::ValuesIn(std::vector<HelpCase>{
        {"Alone", {"-help"}},
        {"First", {"-help", "-source", "snd", "-bin", "out"}},
        {"Last", {"-source", "snd", "-bin", "out", "-errors", "log", "-help"}},
        {"AsAnotherOptionsValue", {"-source", "snd", "-bin", "-help"}},
        {"QuietBefore", {"-quiet", "-help"}},
        {"QuietAfterWithEverything",
         {"-source", "snd", "-bin", "out", "-errors", "log", "-help", "-quiet"}},
    }),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

TEST(TonepressEndToEndStartup, QuietRunPrintsNoBannerAndOneLineStatistics) {
  TempDir dir;
  WaveLayout layout;
  layout.rate = 44100;
  // The samples alternate between 700 and -700, so the last one is audible at level 0 and the line
  // must say 0.0 percent. 1024 bytes print as 1.0Kb.
  layout.data = Samples16(Alternating(512, 700));  // 1024 bytes, nothing to cut
  dir.Write("snd.wav", BuildWave(layout));
  const RunResult result = Tonepress(dir, CompileWith({"-quiet"}));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, kVolumeNote + "  44.1kHz, 16 bit, mono / 1.0Kb (reduced by 0.0%)\n");
  EXPECT_EQ(dir.Read("out.bin").size(), 44u + 1024u);
}

TEST(TonepressEndToEndStartup, QuietFailureHasNoFailureLine) {
  TempDir dir;
  const RunResult result = Tonepress(dir, {"-source", "missing", "-bin", "out", "-quiet"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // The reason is still reported; only the banner and the closing failure line are dropped.
  EXPECT_EQ(result.err, "Cannot open input file \"missing.wav\": " + ErrorText(ENOENT) + "\n");
}

struct LogNameCase {
  std::string name;
  std::string value;    // the -errors value; "{dir}" is the directory's absolute name
  // Relative to the test's directory, with forward slashes and the letter case of the file on
  // disk, whatever spelling `value` uses.
  std::string written;  // the file that receives the reports
};

void PrintTo(const LogNameCase& c, std::ostream* os) { *os << c.name; }

class TonepressEndToEndErrorLog : public ::testing::TestWithParam<LogNameCase> {};

TEST_P(TonepressEndToEndErrorLog, ReceivesEveryReport) {
  TempDir dir;
  // Made for each row, also for those that log elsewhere, so that the expected listing has the
  // same shape throughout.
  std::filesystem::create_directories(dir.At("logs"));
  const RunResult result = Tonepress(dir, {"-source", "missing", "-bin", "out", "-errors",
                                           InDir(dir, GetParam().value)});
  EXPECT_EQ(result.status, 1);
  // Once the log is open nothing may reach standard error, neither the error nor the closing line.
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(IsBanner(result.out)) << result.out;
  EXPECT_EQ(TextOf(dir.ReadText(GetParam().written)),
            "Cannot open input file \"missing.wav\": " + ErrorText(ENOENT) + "\n" + kFailed);
  std::vector<std::string> expected = {"logs", GetParam().written};
  // The fixed order of the two names does not suit each row: "log.err" sorts before "logs", while
  // "logs/run.err" comes after it.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(dir), expected);
}

// The rows show how the extension is chosen: "log" and "x.y" get ".err" added, while "log.txt" is
// taken as it stands. The others cover both separators, a directory written in other capitals and
// an absolute name.
INSTANTIATE_TEST_SUITE_P(Names, TonepressEndToEndErrorLog,
                         ::testing::ValuesIn(std::vector<LogNameCase>{
                             {"NoExtension", "log", "log.err"},
                             {"OwnExtension", "log.txt", "log.txt"},
                             {"ShortDottedName", "x.y", "x.y.err"},
                             {"InDirectoryWithSlash", "logs/run", "logs/run.err"},
                             {"InDirectoryWithBackslash", "logs\\run", "logs/run.err"},
                             {"InDirectoryOfOtherCapitals", "LOGS\\run", "logs/run.err"},
                             {"AbsoluteName", "{dir}\\logs\\run", "logs/run.err"},
                         }),
                         [](const ::testing::TestParamInfo<LogNameCase>& info) {
                           return info.param.name;
                         });

TEST(TonepressEndToEndStartup, ErrorLogReplacesEarlierContentAndTakesNotesAndWarnings) {
  TempDir dir;
  dir.Write("snd.wav", Sound());
  // The 5000 characters are longer than the new reports, so a log that was overwritten but not
  // emptied would still end in '#'.
  dir.Write("log.err", std::string(5000, '#'));
  // An invalid "-bits" value gives a warning without failing the run, so the log receives a note,
  // the statistics and a warning from a single success.
  const RunResult result = Tonepress(dir, CompileWith({"-errors", "log", "-bits", "20"}));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(TextOf(dir.ReadText("log.err")),
            kVolumeNote + kSoundStats + "invalid 'sample bit range' option: \"20\"\n");
  EXPECT_TRUE(dir.Exists("out.bin"));
}

struct UnopenableLogCase {
  std::string name;
  Setup setup;
  std::string value;   // "{dir}" is the directory's absolute name
  std::string report;  // the whole standard error; "{dir}" as the tools show it
};

void PrintTo(const UnopenableLogCase& c, std::ostream* os) { *os << c.name; }

class TonepressEndToEndUnopenableLog : public ::testing::TestWithParam<UnopenableLogCase> {};

// A log that cannot be opened ends the run before any other file is touched. The directory is
// compared before and after, by names and by contents.
TEST_P(TonepressEndToEndUnopenableLog, EndsWithMinusOneAndDoesNothingElse) {
  TempDir dir;
  dir.Write("snd.wav", Sound());
  GetParam().setup(dir);
  const std::vector<std::string> before = Listing(dir);
  // The listing alone would not notice an input or output that was emptied by opening it as the
  // log, so the contents are recorded too.
  const auto contents = Contents(dir);
  const RunResult result = Tonepress(dir, CompileWith({"-errors", InDir(dir, GetParam().value)}));
  // POSIX hands on only the low eight bits of an exit status, so the constant is used here and not
  // a plain -1.
  EXPECT_EQ(result.status, kExitStatusMinusOne);
  // No closing failure line follows, unlike after a failed compilation.
  EXPECT_EQ(result.err, InDirAsShown(dir, GetParam().report));
  EXPECT_TRUE(IsBanner(result.out)) << result.out;
  EXPECT_EQ(Listing(dir), before);  // no output file, no log
  EXPECT_EQ(Contents(dir), contents);  // nothing emptied
}

// Besides names that cannot be opened, the rows cover logs that are really the input or the
// output. The same file is reached through another spelling, other capitals, an absolute name or a
// link. An output that does not exist yet can only be recognized by its name, one that exists also
// as a file.
INSTANTIATE_TEST_SUITE_P(
    Causes, TonepressEndToEndUnopenableLog,
    ::testing::ValuesIn(std::vector<UnopenableLogCase>{
        {"MissingDirectory", [](const TempDir&) {}, "nodir/log",
         "Cannot open error log file: " + ErrorText(ENOENT) + "\n"},
        {"NameIsADirectory", Directory("logdir.err"), "logdir",
         "Cannot open error log file: " + ErrorText(EISDIR) + "\n"},
        {"NameOverItsCapacity", [](const TempDir&) {}, Repeat('l', 600),
         "Cannot open error log file: " + ErrorText(ENAMETOOLONG) + "\n"},
        {"NameIsTheInput", [](const TempDir&) {}, "snd.wav",
         "Cannot open error log file \"snd.wav\": it is the input file\n"},
        {"NameIsTheInputInAnotherSpelling", Directory("sub"), "sub/../SND.WAV",
         "Cannot open error log file \"sub\\..\\SND.WAV\": it is the input file\n"},
        {"NameIsTheInputByItsAbsoluteNameInCapitals", [](const TempDir&) {}, "{dir}\\Snd.Wav",
         "Cannot open error log file \"{dir}\\Snd.Wav\": it is the input file\n"},
        {"HardLinkToTheInput",
         [](const TempDir& dir) {
           // The link's name shares nothing with the input's, so comparing names is not enough
           // here: the program has to see that both lead to one file.
           std::filesystem::create_hard_link(dir.At("snd.wav"), dir.At("link.err"));
         },
         "link", "Cannot open error log file \"link.err\": it is the input file\n"},
#ifndef _WIN32
        // Symbolic links need a privilege on Windows that a user's run does not have.
        {"LinkToTheInput", Symlink("link.err", "snd.wav"), "link",
         "Cannot open error log file \"link.err\": it is the input file\n"},
#endif
        {"NameIsAnExistingOutput", SoundAt("out.bin"), "./out.bin",
         "Cannot open error log file \".\\out.bin\": it is the output file\n"},
        {"NameIsTheOutputToBeCreated", [](const TempDir&) {}, "out.bin",
         "Cannot open error log file \"out.bin\": it is the output file\n"},
    }),
    [](const ::testing::TestParamInfo<UnopenableLogCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// The driver: names, untouched and refused files, ignored options.

TEST(TonepressEndToEndDriver, DefaultExtensionsNameInputAndOutput) {
  TempDir dir;
  dir.Write("snd.wav", Sound());
  const RunResult result = Tonepress(dir, {"-source", "snd", "-bin", "out"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"out.bin", "snd.wav"}));
  const std::vector<uint8_t> out = dir.Read("out.bin");
  EXPECT_EQ(Text(out, 0, 4), "RIFF");
  // No option asks for a conversion and no end is quiet, so the sample bytes behind the two
  // 44-byte headers must be equal.
  EXPECT_EQ(Slice(out, kCanonicalSize, 800), Slice(Sound(), kCanonicalSize, 800));
}

TEST(TonepressEndToEndDriver, NamesInSubdirectoriesWithEitherSeparator) {
  TempDir dir;
  dir.Write("in/snd.wav", Sound());
  // The output's directory must exist beforehand: the program does not create it and reports
  // ENOENT instead.
  std::filesystem::create_directories(dir.At("res"));
  const RunResult result = Tonepress(dir, {"-source", "in\\snd", "-bin", "res/out"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(dir.Read("res/out.bin").size(), 44u + 800u);
}

TEST(TonepressEndToEndDriver, NamesAtTheirCapacityCompile) {
  TempDir dir;
  // The longest name still accepted; kLongName, one character longer, is the matching refusal
  // among the reports.
  const std::string base = Repeat('a', 251);  // 255 characters with ".wav"
  dir.Write(base + ".wav", Sound());
  const RunResult result = Tonepress(dir, {"-source", base, "-bin", Repeat('b', 251)});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(dir.Exists(Repeat('b', 251) + ".bin"));
}

// An input that cannot be opened ends the run before the output is touched. This differs from an
// input that opens and then proves to be no WAVE file, where an earlier output is removed.
TEST(TonepressEndToEndDriver, MissingInputLeavesEarlierOutputUntouched) {
  TempDir dir;
  dir.Write("out.bin", std::string("earlier"));
  const RunResult result = Tonepress(dir, {"-source", "missing", "-bin", "out"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"out.bin"});
  EXPECT_EQ(dir.ReadText("out.bin"), "earlier");
}

// Each spelling leads to the input, so the run has to notice this before opening the output, which
// would empty the only copy of the sound.
TEST(TonepressEndToEndDriver, OutputNamingTheInputIsRefusedBeforeAnythingIsTruncated) {
  for (const std::string spelling : {"snd.wav", "./snd.wav", "SND.WAV", "sub/../snd.wav"}) {
    SCOPED_TRACE(spelling);
    TempDir dir;
    // Needed for the spelling "sub/../snd.wav": POSIX resolves it only if the directory exists.
    std::filesystem::create_directories(dir.At("sub"));
    dir.Write("snd.wav", Sound());
    const RunResult result = Tonepress(dir, {"-source", "snd", "-bin", spelling});
    std::string shown = spelling;
    // Reports show names with backslashes, so "./snd.wav" is expected as ".\snd.wav".
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_EQ(result.err,
              "Cannot open output file \"" + shown + "\": it is the input file\n" + kFailed);
    EXPECT_EQ(result.status, 1);
    // The input must keep each byte, not merely exist: a truncated file would still be listed.
    EXPECT_EQ(dir.Read("snd.wav"), Sound());
  }
}

// The output is the file named as written. The home platform has one file for names that
// differ in letter case only, so there an existing "out.bin" is the output "OUT.bin"; POSIX
// keeps both, and the unrelated "out.bin" is left alone.
TEST(TonepressEndToEndDriver, OutputNamedInOtherCapitalsThanAnExistingFile) {
  TempDir dir;
  dir.Write("snd.wav", Sound());
  dir.Write("out.bin", std::string("earlier"));
  const RunResult result = Tonepress(dir, {"-source", "snd", "-bin", "OUT"});
  EXPECT_EQ(result.status, 0) << result.err;
#ifdef _WIN32
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"out.bin", "snd.wav"}));
  EXPECT_EQ(dir.Read("out.bin").size(), 44u + 800u);
#else
  // The capital name stands first because 'O' comes before 'o' in byte order.
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"OUT.bin", "out.bin", "snd.wav"}));
  EXPECT_EQ(dir.ReadText("out.bin"), "earlier");
  EXPECT_EQ(dir.Read("OUT.bin").size(), 44u + 800u);
#endif
}

TEST(TonepressEndToEndDriver, CompressOptionHasNoEffect) {
  TempDir dir;
  WaveLayout layout;
  layout.channels = 2;
  layout.rate = 44100;
  layout.data = Samples16(Alternating(2000, 1234));
  dir.Write("snd.wav", BuildWave(layout));
  // The options exercise the level, the rate and the width together, so an influence on any of
  // these steps would show. At level 10 the samples of 1234 are quiet, but 50 ms of this format
  // are 8820 bytes, more than the 4000 there are, so nothing is cut.
  const std::vector<std::string> options = {"-source", "snd", "-volume", "10", "-crop", "50",
                                            "-freq", "22", "-bits", "8"};
  // The two command lines differ only in "-compress 5" and in the output's name.
  std::vector<std::string> plain = options;
  plain.insert(plain.end(), {"-bin", "plain"});
  std::vector<std::string> compressed = options;
  compressed.insert(compressed.end(), {"-compress", "5", "-bin", "compressed"});
  const RunResult a = Tonepress(dir, plain);
  const RunResult b = Tonepress(dir, compressed);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(a.err, b.err);
  // Two empty outputs would compare equal as well, so one of them is checked to hold data first.
  EXPECT_FALSE(dir.Read("plain.bin").empty());
  EXPECT_EQ(dir.Read("plain.bin"), dir.Read("compressed.bin"));
}

TEST(TonepressEndToEndDriver, FirstOccurrenceOfAnOptionWins) {
  TempDir dir;
  dir.Write("snd.wav", Sound());
  // No file "other.wav" exists, so a run that took the second "-source" would fail, and one that
  // took the second "-bin" would leave "second.bin".
  const RunResult result =
      Tonepress(dir, {"-source", "snd", "-source", "other", "-bin", "out", "-bin", "second"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"out.bin", "snd.wav"}));
}

// ---------------------------------------------------------------------------------------------
// The output image: its 44-byte header and its samples.

// `bytes`, `times` times over.
std::vector<uint8_t> Repeated(const std::vector<uint8_t>& bytes, size_t times) {
  std::vector<uint8_t> out;
  out.reserve(bytes.size() * times);
  // With `times` 0 the result is empty, which the cropping cases without an extra tail rely on.
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

struct ImageCase {
  std::string name;
  WaveLayout source;
  std::vector<std::string> options;
  // The header fields expected in the output. The last two follow from the first three: stereo at
  // 22050 Hz with 8 bits has 2 bytes a frame and 44100 bytes a second.
  uint32_t channels, rate, bits, byte_rate, block_align;
  std::vector<uint8_t> data;  // the expected sample data
  // The source's data and the expected data stand for this many copies of themselves, made
  // when the case runs (large sounds cost nothing while the cases are listed).
  size_t repeat = 1;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

// Sets only what the cases vary. The format tag stays PCM, the format chunk 16 bytes, and the
// stored sizes are the real ones unless a case changes the result.
WaveLayout Layout(uint16_t channels, uint32_t rate, uint32_t bits, std::vector<uint8_t> data) {
  WaveLayout layout;
  layout.channels = channels;
  layout.rate = rate;
  layout.bits = bits;
  layout.data = std::move(data);
  return layout;
}

std::vector<int> Ramp(int from, size_t count) {
  // Neighbouring values differ by one, so a sample that is lost, doubled or swapped shows in the
  // comparison.
  std::vector<int> values(count);
  for (size_t i = 0; i < count; ++i) values[i] = from + static_cast<int>(i);
  return values;
}

std::vector<uint8_t> Bytes8(const std::vector<int>& values) {
  // Each value is narrowed to one byte as it stands, without adding the midpoint, so callers pass
  // stored 8-bit values from 0 to 255.
  return std::vector<uint8_t>(values.begin(), values.end());
}

std::vector<int> Cycle(std::vector<int> pattern, size_t times) {
  std::vector<int> values;
  for (size_t i = 0; i < times; ++i) values.insert(values.end(), pattern.begin(), pattern.end());
  return values;
}

// Each case pairs a source and its options with the exact header fields and samples of the output.
// The samples are loud at the end, so cropping does not disturb the expected lengths.
std::vector<ImageCase> ImageCases() {
  std::vector<ImageCase> cases;
  // Frames (1000, 3000), (3000, 5000): means 2000 and 4000, mixed 3000, 3000 / 256 + 128 = 139.
  cases.push_back({"Stereo16At44100ToMono8At22050",
                   Layout(2, 44100, 16, Samples16(Cycle({1000, 3000, 3000, 5000}, 400))),
                   {"-freq", "22", "-channels", "1", "-bits", "8"},
                   1, 22050, 8, 22050, 1, std::vector<uint8_t>(400, 139)});
  const std::vector<uint8_t> ramp16 = Samples16(Ramp(1, 500));
  // A rate is only ever lowered in these cases: asking for 22050 with a source at 11025 leaves
  // rate and samples as they were, and the byte rate is 11025 * 2.
  cases.push_back({"Freq22050For11025SourceCopies", Layout(1, 11025, 16, ramp16),
                   {"-freq", "22050"}, 1, 11025, 16, 22050, 2, ramp16});
  const std::vector<uint8_t> ramp8 = Bytes8(Ramp(1, 250));
  // The same holds for the width: 16 bits asked of an 8-bit source change nothing, and no warning
  // is expected as the value itself is valid.
  cases.push_back({"Bits16For8BitSourceKeeps8", Layout(1, 22050, 8, ramp8), {"-bits", "16"},
                   1, 22050, 8, 22050, 1, ramp8});
  // Nor is mono widened to stereo. The 44100 here is the byte rate, 22050 samples of 2 bytes, not
  // a sampling rate.
  cases.push_back({"Channels2ForMonoSourceKeepsMono", Layout(1, 22050, 16, ramp16),
                   {"-channels", "2"}, 1, 22050, 16, 44100, 2, ramp16});
  // 12 passes as a width and gives 16-bit output, whereas 20 is refused with a warning among the
  // reports.
  cases.push_back({"Bits12IsTreatedAs16", Layout(1, 22050, 16, ramp16), {"-bits", "12"},
                   1, 22050, 16, 44100, 2, ramp16});
  // Each value goes through value / 256 + 128, so -256 becomes 127 and 256 becomes 129. The
  // channels differ, which would show if they were mixed or exchanged.
  cases.push_back({"Stereo16ToStereo8", Layout(2, 22050, 16, Samples16(Cycle({-256, 256}, 300))),
                   {"-bits", "8"}, 2, 22050, 8, 44100, 2,
                   Bytes8(Cycle({127, 129}, 300))});
  // Without "-freq" the rate still moves to a standard one. The sound lasts a tenth of a second
  // either way: 4800 samples at 48000 Hz become 4410 at 44100 Hz.
  cases.push_back({"Source48000SnapsTo44100", Layout(1, 48000, 16, Samples16(Cycle({1234}, 4800))),
                   {}, 1, 44100, 16, 88200, 2, Samples16(Cycle({1234}, 4410))});
  // The option's 8 selects 8000 Hz. 2205 samples at 22050 Hz are a tenth of a second and become
  // 800.
  cases.push_back({"Freq8000From22050KeepsWithinDataSize",
                   Layout(1, 22050, 16, Samples16(Cycle({-777}, 2205))), {"-freq", "8"},
                   1, 8000, 16, 16000, 2, Samples16(Cycle({-777}, 800))});

  WaveLayout extended = Layout(1, 22050, 16, ramp16);
  extended.format_size = 18;
  // The second chunk has five bytes and therefore a pad byte behind it. A reader that did not skip
  // the pad would look for the next chunk one byte too early and miss the data.
  extended.chunks = {{"fact", {1, 2, 3, 4}}, {"LIST", {'I', 'N', 'F', 'O', 'x'}}};  // odd: padded
  cases.push_back({"ExtendedFormatAndOddChunksAreDropped", extended, {}, 1, 22050, 16, 44100, 2,
                   ramp16});
  WaveLayout extensible = Layout(2, 22050, 16, Samples16(Cycle({-256, 256}, 300)));
  // The format chunk is longer than the 40 bytes a complete one needs, so the surplus has to be
  // skipped to find the data. The output carries the plain PCM tag and a 16-byte format chunk
  // again.
  MakeExtensible(&extensible, PcmSubFormat(), 48);
  cases.push_back({"ExtensiblePcmBecomesPlainPcm", extensible, {"-bits", "8"}, 2, 22050, 8, 44100,
                   2, Bytes8(Cycle({127, 129}, 300))});
  WaveLayout late = Layout(1, 22050, 16, ramp16);
  // The long chunk ends at offset 12 + 24 + 8 + 1000 = 1044, so the data chunk cannot be seen in
  // the first 512 bytes of the file.
  late.chunks = {{"LIST", std::vector<uint8_t>(1000, 'i')}};
  cases.push_back({"DataChunkBeyond512Bytes", late, {}, 1, 22050, 16, 44100, 2, ramp16});

  // Sounds of several windows of sample data (kSampleWindowBytes) and a piece of one more.
  const size_t windows = 2 * kSampleWindowBytes;
  // One repeat is two stereo frames, 8 bytes, which become a single output byte. The count
  // therefore fills two windows of source data, and the 333 further repeats add a piece of a
  // third.
  cases.push_back({"Stereo16ToMono8OverSeveralWindows",
                   Layout(2, 44100, 16, Samples16({1000, 3000, 3000, 5000})),
                   {"-freq", "22", "-channels", "1", "-bits", "8"}, 1, 22050, 8, 22050, 1, {139},
                   windows / 8 + 333});
  // Each frame is the pair 200 and 60, whose mean is 130. At 2 bytes a frame the 77 further
  // repeats reach into a third window.
  cases.push_back({"Stereo8ToMonoOverSeveralWindows", Layout(2, 22050, 8, {200, 60}),
                   {"-channels", "1"}, 1, 22050, 8, 22050, 1, {130}, windows / 2 + 77});
  // Groups of five source frames that do not follow one another: windows end between them.
  // 441 frames at 44100 Hz make 80 at 8000 Hz.
  cases.push_back({"Freq8000From44100OverSeveralWindows",
                   Layout(1, 44100, 16, Samples16(Cycle({-777}, 441))), {"-freq", "8"}, 1, 8000,
                   16, 16000, 2, Samples16(Cycle({-777}, 80)), 3000});
  // Data at an odd offset of the file: no window begins on a boundary of the system's.
  WaveLayout odd_copy = Layout(1, 22050, 16, Samples16(Ramp(1, 1000)));
  odd_copy.format_size = 17;
  // One repeat holds 2000 bytes. The division rounds down, and the three repeats added carry the
  // sound past the end of the second window.
  cases.push_back({"OddDataPositionCopiedOverSeveralWindows", odd_copy, {}, 1, 22050, 16, 44100,
                   2, odd_copy.data, windows / 2000 + 3});
  // The odd format size shifts the data again, this time with the samples being narrowed on the
  // way and not copied.
  WaveLayout odd_reduced = Layout(2, 22050, 16, Samples16({-256, 256}));
  odd_reduced.format_size = 17;
  cases.push_back({"OddDataPositionReducedOverSeveralWindows", odd_reduced, {"-bits", "8"}, 2,
                   22050, 8, 44100, 2, {127, 129}, windows / 4 + 999});
  return cases;
}

class TonepressEndToEndImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(TonepressEndToEndImage, HeaderAndSamples) {
  // The parameter is constant and shared, so the case is copied before its data are multiplied.
  ImageCase c = GetParam();
  c.source.data = Repeated(c.source.data, c.repeat);
  c.data = Repeated(c.data, c.repeat);
  TempDir dir;
  dir.Write("snd.wav", BuildWave(c.source));
  const RunResult result = Tonepress(dir, CompileWith(c.options));
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<uint8_t> out = dir.Read("out.bin");
  // Stops the test if the size is wrong, since the fields and samples below are read at offsets
  // that assume a whole file.
  ASSERT_EQ(out.size(), kCanonicalSize + c.data.size());
  const uint32_t size = static_cast<uint32_t>(c.data.size());
  EXPECT_EQ(Text(out, kRiffId, 4), "RIFF");
  // The RIFF size counts what follows its own field: the whole file less 8 bytes, which is the
  // data plus 44 - 8 = 36.
  EXPECT_EQ(Le32(out, kRiffSize), size + 36);
  // The form type and the identifier of the format chunk lie side by side, so both are compared as
  // one text of eight characters.
  EXPECT_EQ(Text(out, kWaveId, 8), "WAVEfmt ");
  EXPECT_EQ(Le32(out, kFormatSize), 16u);
  EXPECT_EQ(Le16(out, kFormatTag), 1u);  // PCM, whatever PCM tag the source had
  EXPECT_EQ(Le16(out, kChannels), c.channels);
  EXPECT_EQ(Le32(out, kRate), c.rate);
  EXPECT_EQ(Le32(out, kByteRate), c.byte_rate);
  EXPECT_EQ(Le16(out, kBlockAlign), c.block_align);
  EXPECT_EQ(Le16(out, kBitsPerSample), c.bits);
  EXPECT_EQ(Text(out, kDataId, 4), "data");
  EXPECT_EQ(Le32(out, kDataSize), size);
  EXPECT_EQ(Slice(out, kCanonicalSize, size), c.data);
}

INSTANTIATE_TEST_SUITE_P(Conversions, TonepressEndToEndImage, ::testing::ValuesIn(ImageCases()),
                         [](const ::testing::TestParamInfo<ImageCase>& info) {
                           return info.param.name;
                         });

// The output keeps the source's data length even when its last frame is incomplete, and the bytes
// of that frame become silence: 128 for 8-bit samples, 0 for 16-bit ones.
TEST(TonepressEndToEndImage, BytesThatNoWholeFrameFillsAreSilence) {
  struct Case {
    const char* name;
    WaveLayout source;
    std::vector<uint8_t> expected;
  };
  // In the first row seven bytes hold three stereo frames and one byte more, so 77 is replaced. In
  // the last, ten bytes hold two frames of four, and the complete left sample 9, 10 goes too
  // because its right partner is absent.
  const std::vector<Case> cases = {
      {"Stereo8", Layout(2, 22050, 8, {200, 60, 200, 60, 200, 60, 77}),
       {200, 60, 200, 60, 200, 60, 128}},
      {"Mono16", Layout(1, 22050, 16, {0x34, 0x12, 0x34, 0x12, 0x55}), {0x34, 0x12, 0x34, 0x12, 0}},
      {"Stereo16", Layout(2, 22050, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
       {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("snd.wav", BuildWave(c.source));
    const RunResult result = Tonepress(dir, kCompile);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<uint8_t> out = dir.Read("out.bin");
    EXPECT_EQ(Le32(out, kDataSize), c.expected.size());
    EXPECT_EQ(Slice(out, kCanonicalSize, c.expected.size()), c.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// Cropping as it shows in the output.

struct CropCase {
  std::string name;
  WaveLayout source;
  std::vector<std::string> options;
  // Counts everything up to the new end, the loud part as well as the tail that is kept for the
  // fade, but not the header.
  size_t kept;         // bytes of sample data in the output
  std::string report;  // the whole report stream
  // Bytes that follow the source's data this many times, added when the case runs.
  std::vector<uint8_t> tail = {};
  // 0 means that the source's data are used as they are.
  size_t tail_repeat = 0;
};

void PrintTo(const CropCase& c, std::ostream* os) { *os << c.name; }

// 1000 loud 16-bit mono samples at 22050 Hz, then 5000 samples of `tail`.
WaveLayout LoudThenTail(int tail) {
  std::vector<int> samples = Alternating(1000, 3000);
  // Growing the vector appends 5000 copies of `tail` behind the loud samples, so 12000 bytes
  // result.
  samples.resize(6000, tail);
  return Layout(1, 22050, 16, Samples16(samples));
}

// The percentages follow from the lengths: with 100 ms kept, 12000 - 6410 = 5590 bytes go, which
// is 46.6 percent.
std::vector<CropCase> CropCases() {
  // 8-bit stereo 4000 Hz (100 ms = 800 bytes): 201 samples that are not all silent, the last a
  // left one, then 2001 silent ones; 1201 are cut, an odd number, leaving 1001 bytes.
  std::vector<int> stereo = Cycle({200, 60}, 100);
  stereo.push_back(200);
  // Fills up with 2001 samples of the midpoint 128. 800 of them are kept, so 201 + 800 = 1001
  // bytes remain of 2202.
  stereo.resize(2202, 128);
  std::vector<int> stereo_head = Cycle({200, 60}, 100);
  stereo_head.push_back(200);
  // Where 10 ms come to 441 bytes of 16-bit samples, 442 are kept, since half a sample cannot be.
  // At level 10 the threshold is 3276, so the loud part of 3000 is quiet too, and only the first
  // sample and 442 bytes stay, 444 in all. Level 1 gives 327, just enough to make a tail of 300
  // quiet. The last row removes 99.98 percent, which prints as 100.0.
  return {
      // 100 ms of 22050 Hz 16-bit mono are 4410 bytes: 2000 loud bytes + 4410 kept.
      {"ZeroTailKeeps100ms", LoudThenTail(0), {}, 6410, kVolumeNote + Stats(12000, 5590, "46.6")},
      {"TailOfOnesIsNotQuiet", LoudThenTail(1), {}, 12000,
       kVolumeNote + Stats(12000, 0, " 0.0")},
      {"QuietTailWithVolumeKeepsCropTime", LoudThenTail(300), {"-volume", "1", "-crop", "100"},
       6410, Stats(12000, 5590, "46.6")},
      {"ShortCropTime", LoudThenTail(0), {"-volume", "1", "-crop", "10"}, 2000 + 442,
       Stats(12000, 9558, "79.7")},
      {"VolumeMakesLoudPartQuietToo", LoudThenTail(0), {"-volume", "10", "-crop", "10"}, 444,
       Stats(12000, 11556, "96.3")},
      {"StereoCutByAnOddNumberOfSamples", Layout(2, 4000, 8, Bytes8(stereo)), {}, 1001,
       kVolumeNote + Stats(2202, 1201, "54.5")},
      // Quiet ends of several windows of sample data (kSampleWindowBytes): 100 ms of 44100 Hz
      // 16-bit mono are 8820 bytes; 10 ms of 22050 Hz 8-bit stereo 441. The second sound has
      // 201 samples that are not all quiet at level 5 (128 +- 6), the last a left one.
      {"QuietEndOverSeveralWindows", Layout(1, 44100, 16, Samples16(Alternating(1000, 3000))), {},
       2000 + 8820, kVolumeNote + Stats(6002000, 5991180, "99.8"), {0, 0}, 3000000},
      {"QuietStereo8EndOverSeveralWindows", Layout(2, 22050, 8, Bytes8(stereo_head)),
       {"-volume", "5", "-crop", "10"}, 201 + 441, Stats(3000201, 2999559, "100.0"), {125, 131},
       1500000},
  };
}

class TonepressEndToEndCropping : public ::testing::TestWithParam<CropCase> {};

TEST_P(TonepressEndToEndCropping, KeptDataAndStatistics) {
  CropCase c = GetParam();
  // Joined to the source only now, so that sounds of several megabytes are not built while the
  // cases are listed.
  const std::vector<uint8_t> tail = Repeated(c.tail, c.tail_repeat);
  c.source.data.insert(c.source.data.end(), tail.begin(), tail.end());
  TempDir dir;
  dir.Write("snd.wav", BuildWave(c.source));
  const RunResult result = Tonepress(dir, CompileWith(c.options));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, c.report);
  const std::vector<uint8_t> out = dir.Read("out.bin");
  ASSERT_EQ(out.size(), kCanonicalSize + c.kept);
  EXPECT_EQ(Le32(out, kDataSize), c.kept);
  // A cut has to reach both sizes in the header, the data size above and this one, or a reader
  // would expect bytes that are gone.
  EXPECT_EQ(Le32(out, kRiffSize), c.kept + 36);
}

INSTANTIATE_TEST_SUITE_P(Tails, TonepressEndToEndCropping, ::testing::ValuesIn(CropCases()),
                         [](const ::testing::TestParamInfo<CropCase>& info) {
                           return info.param.name;
                         });

// Scaling a zero gives a zero and the last loud sample keeps its value, so the fade must leave no
// trace in the 6410 bytes that remain.
TEST(TonepressEndToEndCropping, ExactZeroTailIsKeptUnchangedAndLoudPartIntact) {
  TempDir dir;
  const WaveLayout source = LoudThenTail(0);
  dir.Write("snd.wav", BuildWave(source));
  ASSERT_EQ(Tonepress(dir, kCompile).status, 0);
  EXPECT_EQ(Slice(dir.Read("out.bin"), kCanonicalSize, 6410), Slice(source.data, 0, 6410));
}

TEST(TonepressEndToEndCropping, QuietTailIsFadedToSilence) {
  TempDir dir;
  const WaveLayout source = LoudThenTail(300);
  dir.Write("snd.wav", BuildWave(source));
  ASSERT_EQ(Tonepress(dir, CompileWith({"-volume", "1", "-crop", "100"})).status, 0);
  const std::vector<uint8_t> out = dir.Read("out.bin");
  // Reads one output sample by its index behind the header. The cast restores the sign, which the
  // unsigned field read does not give.
  auto sample = [&](size_t index) {
    return static_cast<int16_t>(Le16(out, kCanonicalSize + 2 * index));
  };
  // The loud part is not touched.
  EXPECT_EQ(Slice(out, kCanonicalSize, 2000), Slice(source.data, 0, 2000));
  // The fade zone of 2205 samples begins with the last loud one; the tail falls to silence.
  EXPECT_EQ(sample(1000), 299);
  // The zone begins at index 999, so this sample is 1103 places into it: 300 * 1102 / 2205 =
  // 149.9, truncated to 149. Index 1000 gives 299 in the same way.
  EXPECT_EQ(sample(2102), 149);
  // The last sample of the zone: 300 / 2205 is below 1 and becomes 0.
  EXPECT_EQ(sample(3203), 0);
  // The comparison begins behind the first faded tail sample, since index 999 is still the loud
  // one. It ends before index 3204, the last sample kept, which lies outside the zone and is still
  // 300.
  for (size_t i = 1001; i < 3204; ++i) ASSERT_LE(sample(i), sample(i - 1)) << i;
}

// ---------------------------------------------------------------------------------------------
// Streaming.

std::vector<uint8_t> ExpectedStreamHeader(const std::string& file_name) {
  // Begins with all bytes zero, which also supplies the terminator behind the name, the unused
  // rest of its field and the 16-bit word that must be 0.
  std::vector<uint8_t> header(kStreamHeaderSize, 0);
  std::copy_n("SMAN", 4, header.begin() + stream_header::kMagic);
  std::copy_n("STREAM", 6, header.begin() + stream_header::kKind);
  std::copy(file_name.begin(), file_name.end(), header.begin() + stream_header::kFileName);
  // The word is stored with its low byte first, so setting that one byte makes it 1.
  header[stream_header::kWordOne] = 1;
  return header;
}

TEST(TonepressEndToEndStreaming, StreamHeaderNamesTheFileWithoutItsDirectory) {
  TempDir dir;
  dir.Write("snd/boom.wav", Sound());
  // Without "-autocopy" the copy must already be there, or the run would fail before the header
  // could be examined.
  dir.Write("stream/boom.wav", Sound());
  const RunResult result =
      Tonepress(dir, {"-source", "snd/boom", "-bin", "out", "-stream", "0", "-path", "stream"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");  // no samples are read: no note, no statistics
  // The header holds "boom.wav" although the source was given as "snd/boom": the directory is
  // dropped and the default extension added.
  EXPECT_EQ(dir.Read("out.bin"), ExpectedStreamHeader("boom.wav"));
  EXPECT_EQ(dir.Read("stream/boom.wav"), Sound());
}

struct LimitCase {
  std::string name;
  size_t size;
  std::string limit;
  bool streamed;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class TonepressEndToEndStreamLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TonepressEndToEndStreamLimit, StreamsFromTheLimitOn) {
  const LimitCase& c = GetParam();
  TempDir dir;
  const std::vector<uint8_t> sound = WaveOfSize(c.size);
  ASSERT_EQ(sound.size(), c.size);
  dir.Write("snd.wav", sound);
  // The copy is provided in each row, so a sound that is streamed succeeds and only the limit
  // decides which kind of output appears.
  dir.Write("stream/snd.wav", sound);
  const RunResult result = Tonepress(dir, CompileWith({"-stream", c.limit, "-path", "stream"}));
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<uint8_t> out = dir.Read("out.bin");
  if (c.streamed) {
    EXPECT_EQ(out, ExpectedStreamHeader("snd.wav"));
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_EQ(Text(out, 0, 4), "RIFF");
    // The built source has a plain 44-byte header and an 8-bit mono format that needs no
    // conversion, so a compiled output has exactly the input's size.
    EXPECT_EQ(out.size(), c.size);
    EXPECT_EQ(result.err, kVolumeNote + Stats(static_cast<unsigned>(c.size - 44), 0, " 0.0"));
  }
}

// The limit counts units of 1024 bytes of the whole file, header included, and a sound of exactly
// that size is streamed. "1KB" is read up to its first letter, while "-1" begins with a dash and
// so counts as no value at all, which leaves streaming off.
INSTANTIATE_TEST_SUITE_P(Boundaries, TonepressEndToEndStreamLimit,
                         ::testing::ValuesIn(std::vector<LimitCase>{
                             {"OneByteShortOfOneKB", 1023, "1", false},
                             {"OneKB", 1024, "1", true},
                             {"OneByteShortOfTwoKB", 2047, "2", false},
                             {"TwoKB", 2048, "2", true},
                             {"LimitZeroStreamsEverySound", 45, "0", true},
                             {"TrailingCharactersIgnored", 1024, "1KB", true},
                             {"NegativeLimitCountsAsAbsent", 1024, "-1", false},
                         }),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                           return info.param.name;
                         });

struct PathCase {
  std::string name;
  std::string path;       // the -path value; "{dir}" is the directory's absolute name
  // In the test's own notation, with forward slashes and relative to its directory, so that it can
  // be used to build and find files on each platform.
  std::string directory;  // where the streamed copy lies
  // The streamed file's name in the reports: the path as given, its trailing separator a
  // "\\" before the file name ("{dir}" as given too).
  std::string shown;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class TonepressEndToEndStreamPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(TonepressEndToEndStreamPath, MissingCopyFailsWithTheWarning) {
  const PathCase& c = GetParam();
  TempDir dir;
  dir.Write("boom.wav", Sound());
  // The streaming directory exists and only the sound in it is absent, so the warning cannot stem
  // from a path that was not found.
  std::filesystem::create_directories(dir.At(c.directory));
  const RunResult result = Tonepress(
      dir, {"-source", "boom", "-bin", "out", "-stream", "0", "-path", InDir(dir, c.path)});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "Warning: you MUST copy the audio file into the streamed audio directory!\n   "
            "[boom.wav -> " +
                InDir(dir, c.shown) + "]\n" + kAutocopyNote + kFailed);
  EXPECT_FALSE(dir.Exists("out.bin"));
  // Each slash adds one level: "media/stream" makes two directories, so the listing must have
  // three entries with the input.
  const size_t directories =
      1 + static_cast<size_t>(std::count(c.directory.begin(), c.directory.end(), '/'));
  EXPECT_EQ(Listing(dir).size(), 1 + directories);  // nothing but the input and the directories
}

// The same spellings with the copy in place: an empty report shows that the file was found under
// the name composed from the path.
TEST_P(TonepressEndToEndStreamPath, PresentCopyIsFound) {
  const PathCase& c = GetParam();
  TempDir dir;
  dir.Write("boom.wav", Sound());
  dir.Write(c.directory + "/boom.wav", Sound());
  const RunResult result = Tonepress(
      dir, {"-source", "boom", "-bin", "out", "-stream", "0", "-path", InDir(dir, c.path)});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(dir.Read("out.bin"), ExpectedStreamHeader("boom.wav"));
}

// The streaming directory is not created here, so for each spelling the run has to make it,
// including both levels of the nested one.
TEST_P(TonepressEndToEndStreamPath, AutocopyWritesTheCopyThere) {
  const PathCase& c = GetParam();
  TempDir dir;
  dir.Write("boom.wav", Sound());
  const RunResult result = Tonepress(dir, {"-source", "boom", "-bin", "out", "-stream", "0",
                                           "-path", InDir(dir, c.path), "-autocopy"});
  EXPECT_EQ(result.status, 0);
  // The sound has 844 bytes, less than one kilobyte, and the count is rounded down to 0.
  EXPECT_EQ(result.err,
            "Note: copied 0 KB from 'boom.wav' to '" + InDir(dir, c.shown) + "'\n");
  EXPECT_EQ(dir.Read(c.directory + "/boom.wav"), Sound());
}

// The path is shown as it was given and only its trailing separator is settled: "{dir}/stream/"
// keeps its earlier slashes and gets a backslash before the file name.
INSTANTIATE_TEST_SUITE_P(Spellings, TonepressEndToEndStreamPath,
                         ::testing::ValuesIn(std::vector<PathCase>{
                             {"TrailingBackslash", "stream\\", "stream", "stream\\boom.wav"},
                             {"TrailingSlash", "stream/", "stream", "stream\\boom.wav"},
                             {"NoTrailingSeparator", "stream", "stream", "stream\\boom.wav"},
                             {"NestedWithBackslashes", "media\\stream\\", "media/stream",
                              "media\\stream\\boom.wav"},
                             {"AbsoluteWithBackslashes", "{dir}\\media\\stream", "media/stream",
                              "{dir}\\media\\stream\\boom.wav"},
                             {"AbsoluteWithSlashes", "{dir}/stream/", "stream",
                              "{dir}/stream\\boom.wav"},
                         }),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                           return info.param.name;
                         });

struct SizeCase {
  std::string name;
  size_t input;
  size_t copy;
  bool warns;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class TonepressEndToEndStreamSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TonepressEndToEndStreamSize, WarnsAbove10PercentAndSucceeds) {
  const SizeCase& c = GetParam();
  TempDir dir;
  dir.Write("boom.wav", WaveOfSize(c.input));
  // The bytes are no WAVE file. Without "-autocopy" only the copy's size is looked at, so even the
  // row of equal sizes, where the contents differ, passes without a warning.
  dir.Write("stream/boom.wav", std::vector<uint8_t>(c.copy, 7));
  const RunResult result =
      Tonepress(dir, {"-source", "boom", "-bin", "out", "-stream", "0", "-path", "stream"});
  // The warning does not fail the run: the header is written whether or not the sizes agree.
  EXPECT_EQ(result.status, 0);
  const std::string warning =
      "Warning: the streamed audio file in the sound directory differs in size from the original "
      "by more than 10%!\n   [boom.wav: " +
      std::to_string(c.input) + " Byte -> stream\\boom.wav: " + std::to_string(c.copy) +
      " Byte]\n";
  EXPECT_EQ(result.err, c.warns ? warning : "");
  EXPECT_EQ(dir.Read("out.bin"), ExpectedStreamHeader("boom.wav"));
  EXPECT_EQ(dir.Read("stream/boom.wav").size(), c.copy);  // the copy is left alone
}

// The difference is taken as a share of the input and must exceed ten percent: 110 against 100 is
// exactly ten and stays silent, 111 warns. A smaller copy counts as well, as the empty one shows.
INSTANTIATE_TEST_SUITE_P(Differences, TonepressEndToEndStreamSize,
                         ::testing::ValuesIn(std::vector<SizeCase>{
                             {"Equal", 100, 100, false},
                             {"NinePercentSmaller", 110, 100, false},
                             {"TenPercentLarger", 100, 110, false},
                             {"ElevenPercentLarger", 100, 111, true},
                             {"TwentyPercentLarger", 100, 120, true},
                             {"EmptyCopy", 100, 0, true},
                         }),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return info.param.name;
                         });

TEST(TonepressEndToEndStreaming, SizeWarningPrintsSizesOver2GBUnsigned) {
  TempDir dir;
  // The setup is called at once with the directory. 3221225472 is above the largest signed 32-bit
  // number, and printed as one it would appear as -1073741824.
  SparseSound("boom.wav", uintmax_t{3} << 30)(dir);  // 3221225472 bytes, a hole after the header
  dir.Write("stream/boom.wav", std::vector<uint8_t>(100, 7));
  const RunResult result =
      Tonepress(dir, {"-source", "boom", "-bin", "out", "-stream", "1", "-path", "stream"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "Warning: the streamed audio file in the sound directory differs in size from the "
            "original by more than 10%!\n   [boom.wav: 3221225472 Byte -> stream\\boom.wav: 100 "
            "Byte]\n");
  EXPECT_EQ(dir.Read("out.bin"), ExpectedStreamHeader("boom.wav"));
}

TEST(TonepressEndToEndStreaming, AutocopyCreatesMissingDirectoriesAndReportsWholeKilobytes) {
  TempDir dir;
  // 3572 bytes lie above the limit of 3 * 1024 = 3072, so the sound is streamed, and the 500 bytes
  // beyond whole kilobytes are left out of the reported 3 KB.
  const std::vector<uint8_t> sound = WaveOfSize(3 * 1024 + 500);
  dir.Write("boom.wav", sound);
  const RunResult result = Tonepress(dir, {"-source", "boom", "-bin", "out", "-stream", "3",
                                           "-path", "deep\\er\\stream", "-autocopy"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "Note: copied 3 KB from 'boom.wav' to 'deep\\er\\stream\\boom.wav'\n");
  EXPECT_EQ(dir.Read("deep/er/stream/boom.wav"), sound);
  EXPECT_EQ(dir.Read("out.bin"), ExpectedStreamHeader("boom.wav"));
  EXPECT_EQ(dir.Read("boom.wav"), sound);
}

TEST(TonepressEndToEndStreaming, CopyLargerThanTheBufferIsWhole) {
  TempDir dir;
  // Three times 64 KiB and 17 bytes, so the copy ends with a short piece. Losing that piece would
  // not change the reported 192 KB, hence the comparison of the contents.
  const std::vector<uint8_t> sound = WaveOfSize(3 * 65536 + 17);
  dir.Write("boom.wav", sound);
  const RunResult result = Tonepress(
      dir, {"-source", "boom", "-bin", "out", "-stream", "0", "-path", "stream", "-autocopy"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "Note: copied 192 KB from 'boom.wav' to 'stream\\boom.wav'\n");
  EXPECT_EQ(dir.Read("stream/boom.wav"), sound);
}

TEST(TonepressEndToEndStreaming, AutocopyLeavesAnIdenticalCopyAlone) {
  TempDir dir;
  const std::vector<uint8_t> sound = WaveOfSize(3 * 65536 + 9);
  dir.Write("boom.wav", sound);
  dir.Write("stream/boom.wav", sound);
  // The copy is made a day old, so that writing it anew would show in its time even on a file
  // system with coarse time stamps.
  std::filesystem::last_write_time(dir.At("stream/boom.wav"),
                                   std::filesystem::file_time_type::clock::now() -
                                       std::chrono::hours(24));
  // As it was kept: the library sets it to the whole second on Windows.
  const auto old_time = std::filesystem::last_write_time(dir.At("stream/boom.wav"));
  const RunResult result = Tonepress(
      dir, {"-source", "boom", "-bin", "out", "-stream", "0", "-path", "stream", "-autocopy"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // Equal contents alone would also result from copying again; the unchanged time shows that the
  // file was left alone.
  EXPECT_EQ(std::filesystem::last_write_time(dir.At("stream/boom.wav")), old_time);
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"boom.wav", "out.bin", "stream",
                                                     "stream/boom.wav"}));
}

// The copy is written under a temporary name of its own in the streaming directory: a sound
// whose file name is as long as a name may be is copied too.
TEST(TonepressEndToEndStreaming, AutocopyOfASoundWithTheLongestFileNames) {
  // A suffix such as ".tmp" added to the sound's name would pass the usual limit of 255 characters
  // for each of these lengths, already at 252 + 4 = 256.
  for (const size_t length : {252u, 253u, 254u, 255u}) {
    SCOPED_TRACE(length);
    TempDir dir;
    const std::string name = Repeat('n', length - 4) + ".wav";
    dir.Write(name, Sound());
    const RunResult result = Tonepress(
        dir, {"-source", name, "-bin", "out", "-stream", "0", "-path", "stream", "-autocopy"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "Note: copied 0 KB from '" + name + "' to 'stream\\" + name + "'\n");
    EXPECT_EQ(dir.Read("stream/" + name), Sound());
    // Just the copy itself: the temporary file has been renamed over it, not left beside it.
    EXPECT_EQ(CountEntries(dir.At("stream")), 1u);
  }
}

TEST(TonepressEndToEndStreaming, RefreshNeverReplacesAFileNamedLikeItsTemporaryFile) {
  TempDir dir;
  dir.Write("boom.wav", Sound());
  dir.Write("stream/boom.wav", std::string("stale"));
  // Stands for a file of the user's that happens to have an obvious temporary name. The refresh
  // must choose another name for its own file and leave this one as it is.
  dir.Write("stream/boom.wav.tmp", std::string("the user's"));
  const RunResult result = Tonepress(
      dir, {"-source", "boom", "-bin", "out", "-stream", "0", "-path", "stream", "-autocopy"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(dir.Read("stream/boom.wav"), Sound());
  EXPECT_EQ(dir.ReadText("stream/boom.wav.tmp"), "the user's");
  // The refreshed copy and the user's file, with no temporary file left over.
  EXPECT_EQ(CountEntries(dir.At("stream")), 2u);
}

#ifndef _WIN32
// Without a copy, or with a stale one: a failed copy leaves the streaming directory as it was.
// A file size limit stands in for a full disk; Windows has no such limit (POSIX only).
TEST(TonepressEndToEndStreaming, FailedAutocopyLeavesNoPartialCopyAndTheOldCopyWhole) {
  for (const bool stale_copy : {false, true}) {
    SCOPED_TRACE(stale_copy ? "stale copy" : "no copy");
    TempDir dir;
    // 307200 bytes against a limit of 256 * 512 = 131072, so the copy breaks off well after it has
    // begun writing. The input is created by the test itself and is not subject to the limit.
    dir.Write("boom.wav", WaveOfSize(300 * 1024));
    const std::vector<uint8_t> stale = WaveOfSize(1000);
    if (stale_copy) dir.Write("stream/boom.wav", stale);
    // Files of the run may grow to 256 blocks of 512 bytes; beyond, writes fail with EFBIG.
    const RunResult result = RunProgramWithFileLimit(
        kTonepress,
        {kTonepress, "-source", "boom", "-bin", "out", "-stream", "0", "-path", "stream",
         "-autocopy"},
        dir.path(), 256, AtFileLimit::WriteFails);
    EXPECT_EQ(result.status, 1);
    // The reason is that of the failed write, EFBIG, and not of a later clean-up step.
    EXPECT_EQ(TextOf(result.err),
              "Unable to copy 'boom.wav' to 'stream\\boom.wav' : " + ErrorText(EFBIG) + "\n" +
                  kFailed);
    ASSERT_TRUE(dir.Exists("stream"));
    // Neither a partial copy nor its temporary file is left.
    EXPECT_EQ(CountEntries(dir.At("stream")), stale_copy ? 1u : 0u);
    if (stale_copy) {
      EXPECT_EQ(dir.Read("stream/boom.wav"), stale);
    }
    // A sound whose copy failed must not be announced by a stream header, so there is no output
    // either.
    EXPECT_FALSE(dir.Exists("out.bin"));
  }
}
#endif

#ifndef _WIN32
// A compiler killed while it writes its output leaves no output: the next build cannot take a
// part of a resource for a whole one. The system kills it here (SIGXFSZ) as soon as a file of
// the run reaches 32 KB; POSIX only, as Windows has no such limit.
TEST(TonepressEndToEndDriver, KilledWhileWritingLeavesNoOutputAndAnEarlierOneWhole) {
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "earlier output" : "no output");
    TempDir dir;
    dir.Write("boom.wav", WaveOfSize(300 * 1024));
    if (earlier) dir.Write("out.bin", Sound());
    const RunResult result =
        RunProgramWithFileLimit(kTonepress, {kTonepress, "-source", "boom", "-bin", "out"},
                                dir.path(), 64, AtFileLimit::Killed);
    EXPECT_EQ(result.status, -1);  // killed, not ended
    // An interrupted run gets no chance to tidy up, so the name "out.bin" must not refer to the
    // unfinished file at any moment of the writing.
    EXPECT_EQ(dir.Exists("out.bin"), earlier);
    if (earlier) {
      // The earlier output stays whole here, in contrast to a run that fails by itself and removes
      // it.
      EXPECT_EQ(dir.Read("out.bin"), Sound());
    }
  }
}
#endif

TEST(TonepressEndToEndStreaming, FailedStreamRemovesEarlierOutput) {
  TempDir dir;
  dir.Write("boom.wav", Sound());
  dir.Write("out.bin", Sound());
  // No "-path" is given, so streaming fails after the input was accepted. An earlier output goes
  // with it, so that a build cannot take the old resource for the result of this run.
  const RunResult result = Tonepress(dir, {"-source", "boom", "-bin", "out", "-stream", "0"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"boom.wav"});
}

}  // namespace
