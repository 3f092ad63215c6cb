// The sound compile's decisions that need no window system: the sound type's names, which
// sources go through the compiler, the command line the compiler receives, and the whole
// step of one file.
#pragma once

#include <string>

#include "plugins/common/core/file_compile_step.h"
#include "plugins/toneboard/core/sound_settings.h"

namespace toneboard {

// The sound type's name, its default ID names' stub, and its group's profile section and
// default compiler.
constexpr char kSoundTypeName[] = "Sound";
constexpr char kSoundIdNameStub[] = "ID_WAV_";
constexpr char kSoundProfileSection[] = "SoundPlugin";
constexpr char kDefaultSoundCompiler[] = "tonepress.exe";

// True when `source` is compiled as a WAVE file: its last four characters are exactly
// ".wav" or exactly ".WAV" (".Wav" is not); a source shorter than four characters is
// compared whole, so it never is.
bool IsWaveSource(const std::string& source);

// The sound compiler's command line for `source` and `target` (the ".bin" name):
// "<executable> -source \"<source>\"  -bin \"<target>\" ", then "-volume N " for the
// audibility level, "-compress N " for the compression rate, "-crop N " for the fade-out
// time and "-stream N " for the stream limit, each left out when -1 (the compression rate
// also when 0), then `general_parameters` unchanged.
std::string SoundCompileCommand(const std::string& executable, const std::string& source,
                                const std::string& target, const SoundSettings& effective,
                                const std::string& general_parameters);

// What the compile of a sound file does with `source` (absolute) and `target` (the ".bin"
// name) in a group whose compiler is `executable` ("" for none) with `general_parameters`:
//   - not a WAVE source (IsWaveSource): copy it, with no note;
//   - a WAVE source and no compiler: copy it, after the note
//     "    <id_name>: no compiler specified, copying file...\n";
//   - otherwise run the compiler with SoundCompileCommand.
// No copy error of its own: the base library's copy says what failed.
zyrplugin::FileCompileStep SoundFileCompileStep(const std::string& executable,
                                                const std::string& general_parameters,
                                                const std::string& source,
                                                const std::string& target,
                                                const SoundSettings& effective,
                                                const std::string& id_name);

}  // namespace toneboard
