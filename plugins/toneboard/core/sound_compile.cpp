/*
 * Turns one sound file and its effective settings into a compile decision: copy the file, or run a
 * compiler with a command line. SoundFileCompileStep is the entry; it asks IsWaveSource first,
 * then looks for an executable, and only then has SoundCompileCommand build the line. The
 * functions touch neither files nor processes, so the caller has to carry out the returned step.
 */
#include "plugins/toneboard/core/sound_compile.h"

namespace toneboard {
namespace {

void AppendOption(const char* option, int32_t value, std::string* command) {
  *command += option;
  *command += ' ';
  *command += std::to_string(value);
  *command += ' ';
}

}  // namespace

bool IsWaveSource(const std::string& source) {
  // The length test comes first because size() is unsigned: for "wav", 3 - 4 would wrap to a huge
  // offset and substr would throw.
  const std::string tail = source.size() < 4 ? source : source.substr(source.size() - 4);
  return tail == ".wav" || tail == ".WAV";
}

std::string SoundCompileCommand(const std::string& executable, const std::string& source,
                                const std::string& target, const SoundSettings& effective,
                                const std::string& general_parameters) {
  std::string command = executable + " -source \"" + source + "\"  -bin \"" + target + "\" ";
  if (effective.audibility_limit != -1) {
    AppendOption("-volume", effective.audibility_limit, &command);
  }
  // Unlike the other options, a rate of 0 is dropped as well as -1.
  if (effective.compression_rate != -1 && effective.compression_rate != 0) {
    AppendOption("-compress", effective.compression_rate, &command);
  }
  if (effective.fade_out_time != -1) AppendOption("-crop", effective.fade_out_time, &command);
  if (effective.stream_limit != -1) AppendOption("-stream", effective.stream_limit, &command);
  return command + general_parameters;
}

zyrplugin::FileCompileStep SoundFileCompileStep(const std::string& executable,
                                                const std::string& general_parameters,
                                                const std::string& source,
                                                const std::string& target,
                                                const SoundSettings& effective,
                                                const std::string& id_name) {
  zyrplugin::FileCompileStep step;
  // The untouched step stands for a plain copy, so kind is set only on the compiler path.
  if (!IsWaveSource(source)) return step;
  if (executable.empty()) {
    step.note = "    " + id_name + ": no compiler specified, copying file...\n";
    return step;
  }
  step.kind = zyrplugin::FileCompileStep::Kind::RunCompiler;
  step.command = SoundCompileCommand(executable, source, target, effective, general_parameters);
  return step;
}

}  // namespace toneboard
