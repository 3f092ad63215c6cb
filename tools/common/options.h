// Finding options on the command line and supplying default file extensions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "tools/common/tool_context.h"

// Looks for an option among argv[1..argc-1]. A name ending in one blank ("-quiet ") is a
// flag: returns the matching argument itself. Any other name takes the next argument as its
// value: returns that argument, or nullptr when the option is absent, stands last, or its
// value begins with "-". The first occurrence wins; comparison is exact and case-sensitive.
// An empty name returns argv[0]; argc 0 or no vector returns nullptr.
const char* FindOption(int argc, char** argv, const char* name);

// Returns `name` with every "/" turned into "\" and, unless one of its last four characters
// is a dot, `extension` appended (with a dot of its own unless it begins with one).
// Returns nullopt when there is no name.
std::optional<std::string> AddDefaultExtension(const char* name, const char* extension);

// In-place form for a name held in a fixed buffer of `capacity` characters (terminator
// included): returns false and leaves `name` unchanged when the result would not fit.
bool AddDefaultExtension(std::string* name, const char* extension, size_t capacity);

// Takes the value of a file name option into `name`, with its default extension applied as
// the in-place form above does for a name buffer of kFileNameCapacity characters. Returns 0,
// or 1 after writing `missing` to the report stream when the option has no value, or
// "<role> filename too long (at most 255 characters): "<value>"" when the name does not fit.
int TakeFileNameOption(ToolContext* context, const char* option, const char* extension,
                       const char* missing, const char* role, std::string* name);

// Reads one decimal integer as a "%d" scan does: leading white space, an optional sign,
// digits; anything after the digits is ignored. Returns false when there is no number or it
// does not fit an int.
bool ScanDecimal(const char* text, int* value);
