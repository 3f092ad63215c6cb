// The command line the palette compiler receives for one palette file.
#pragma once

#include <string>

// "<executable> -source \"<source>\" -bin \"<target>\" <general_parameters> ": single blanks
// between the parts and one after the general parameters. The two file names stand in
// double quotes, so that a name with blanks reaches the compiler as one argument, and a name
// that begins with "-" gets ".\" in front, so that the compiler does not take it for an
// option.
std::string PaletteCompileCommand(const std::string& executable, const std::string& source,
                                  const std::string& target,
                                  const std::string& general_parameters);
