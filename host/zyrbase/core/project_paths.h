// The path rules of a project: names in a project are relative to the project file's folder
// unless absolute, and use Windows separators, as on the host's platform.
#pragma once

#include <functional>
#include <string>

namespace zyrbase {

// True for a name with a drive ("C:\x", "c:x") or a leading "\" or "/".
bool IsAbsoluteName(const std::string& name);

// What ZyrFilenameRelToAbs makes of `name` in the project `project_file`: an absolute name or
// an empty one unchanged; any other the project file's folder followed by `name`, with every
// "/" of the result turned into "\". A project file without a folder leaves `name` relative
// to the working directory ("/" turned into "\" all the same).
std::string FilenameRelToAbs(const std::string& project_file, const std::string& name);

// The target SetTargetFilename gives a file object: "<output>\<id_name>", made absolute as
// FilenameRelToAbs does; just `id_name` (made absolute) when `output` is empty. No extension.
std::string TargetFilename(const std::string& project_file, const std::string& output,
                           const std::string& id_name);

// The ID name of a file object that has none: `stub` ("ID_WAV_", "ID_PAL_") followed by the
// source's base name (no folder, no extension after its last dot) in ASCII capitals, each of
// its characters other than A-Z, 0-9 and "_" (blanks, "-", ".", bytes above 127) turned into
// "_", so that a C header can #define the name: "hello-mono16.wav" gives "ID_WAV_HELLO_MONO16".
// The stub is taken as it is.
std::string DefaultIdName(const std::string& stub, const std::string& source);

// True when `name` can name a target and a C header's #define: a C identifier (ASCII letters,
// digits and "_", not beginning with a digit, not empty).
bool IsIdentifier(const std::string& name);

// True when the ID names `a` and `b` name one target: equal but for ASCII letter case, which
// the home platform's file names do not tell apart.
bool SameIdName(const std::string& a, const std::string& b);

// `name` with its ASCII small letters made capitals: two ID names name one target (SameIdName)
// exactly when their keys are equal, so a set of keys finds a taken name without a scan.
std::string IdNameKey(const std::string& name);

// `name` when `taken(name)` is false; else the first of "<name>_2", "<name>_3", ... that is
// not taken.
std::string UniqueIdName(const std::string& name,
                         const std::function<bool(const std::string&)>& taken);

}  // namespace zyrbase
