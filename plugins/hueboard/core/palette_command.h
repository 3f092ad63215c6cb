// The palette compile's decisions that need no window system: the palette type's names, the
// command line the palette compiler receives for one palette file, and the whole step of one
// file.
#pragma once

#include <string>

#include "plugins/common/core/file_compile_step.h"

// The palette type's name, its default ID names' stub, and its group's profile section and
// default compiler.
constexpr char kPaletteTypeName[] = "Palette";
constexpr char kPaletteIdNameStub[] = "ID_PAL_";
constexpr char kPaletteProfileSection[] = "PalettePlugin";
constexpr char kDefaultPaletteCompiler[] = "huepress.exe";

// "<executable> -source \"<source>\" -bin \"<target>\" <general_parameters> ": single blanks
// between the parts and one after the general parameters. The two file names stand in
// double quotes, so that a name with blanks reaches the compiler as one argument, and a name
// that begins with "-" gets ".\" in front, so that the compiler does not take it for an
// option.
std::string PaletteCompileCommand(const std::string& executable, const std::string& source,
                                  const std::string& target,
                                  const std::string& general_parameters);

// What the compile of a palette file does with `source` (absolute) and `target` (the ".bin"
// name) in a group whose compiler is `executable` ("" for none) with `general_parameters`:
// with no compiler, copy the source after the note
// "No palette compiler specified: assuming old ZorRgbPalette format\n", and say
// "  Error: cannot copy palette file\n" when the copy fails; otherwise run the compiler with
// PaletteCompileCommand. The source's extension does not count.
zyrplugin::FileCompileStep PaletteFileCompileStep(const std::string& executable,
                                                  const std::string& general_parameters,
                                                  const std::string& source,
                                                  const std::string& target);
