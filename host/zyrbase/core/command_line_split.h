// A command line as the home platform's C runtime splits it into the arguments of a started
// program: what a compiler started by CompileResource receives, and what the native project
// builder hands the native compiler.
#pragma once

#include <string>
#include <vector>

namespace zyrbase {

// Blanks and tabs separate arguments outside double quotes; a double quote opens or closes a
// quoted part and is dropped, and two double quotes inside a quoted part give one; 2N
// backslashes before a double quote give N backslashes (the quote then counts as a quote),
// 2N+1 give N and a literal double quote; other backslashes are literal. The first argument
// (the program's name) ends at the first blank outside quotes, backslashes literal in it.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace zyrbase
