// The sound compile's decisions that need no window system: which sources go through the
// compiler, and the command line the compiler receives.
#pragma once

#include <string>

#include "plugins/toneboard/core/sound_settings.h"

namespace toneboard {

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

}  // namespace toneboard
