/*
 * Decides how one palette file is compiled, as a command line for the compiler or as a plain copy
 * when no compiler is named. It only builds text and a step record; carrying the step out is left
 * to the caller.
 */
#include "plugins/hueboard/core/palette_command.h"

namespace {

std::string QuotedFileName(const std::string& name) {
  // For example, -x.pal becomes .\-x.pal, which names the same file in the current folder.
  const std::string safe = !name.empty() && name[0] == '-' ? ".\\" + name : name;
  return "\"" + safe + "\"";
}

}  // namespace

std::string PaletteCompileCommand(const std::string& executable, const std::string& source,
                                  const std::string& target,
                                  const std::string& general_parameters) {
  // The blanks are added even when the parameters are empty, so such a line ends in two.
  return executable + " -source " + QuotedFileName(source) + " -bin " + QuotedFileName(target) +
         " " + general_parameters + " ";
}

zyrplugin::FileCompileStep PaletteFileCompileStep(const std::string& executable,
                                                  const std::string& general_parameters,
                                                  const std::string& source,
                                                  const std::string& target) {
  zyrplugin::FileCompileStep step;
  // A new step already has the kind CopySource, so only its two messages are set here.
  if (executable.empty()) {
    step.note = "No palette compiler specified: assuming old ZorRgbPalette format\n";
    step.copy_error = "  Error: cannot copy palette file\n";
    return step;
  }
  step.kind = zyrplugin::FileCompileStep::Kind::RunCompiler;
  step.command = PaletteCompileCommand(executable, source, target, general_parameters);
  return step;
}
