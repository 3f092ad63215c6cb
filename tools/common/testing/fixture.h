// Test helpers for end-to-end tests: steps that build a fixture in a temporary directory, what
// a directory holds, and running a program there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

// One step of building a fixture.
using Setup = std::function<void(const TempDir&)>;

// A file `name` (relative, its directories created) holding `bytes`, or `text`.
Setup File(const std::string& name, const std::vector<uint8_t>& bytes);
Setup TextFile(const std::string& name, const std::string& text);
// A directory `name` with its parents.
Setup Directory(const std::string& name);
// A symbolic link `name` to `target`, which is taken as it stands (POSIX: on Windows making
// one needs a privilege that a user's run does not have).
Setup Symlink(const std::string& name, const std::string& target);
// The steps in order.
Setup All(std::vector<Setup> steps);

// `name` as the tools show a name, in the home platform's spelling: every "/" a "\".
std::string HomeName(std::string name);

// `text` with each "{dir}" replaced by the absolute name of `dir`: as it stands, for an
// argument, or as the tools show it (HomeName), for a report. Rows of a table use it to name
// files by absolute names (with a drive letter on Windows).
std::string InDir(const TempDir& dir, const std::string& text);
std::string InDirAsShown(const TempDir& dir, const std::string& text);

// Every file and directory below `dir`, relative with "/" separators, and sorted.
std::vector<std::string> Listing(const TempDir& dir);

// The content of every regular file below `dir` by its relative name ("/" separators); links
// are not followed.
std::map<std::string, std::string> Contents(const TempDir& dir);

// Runs `program` in `dir` with `args` after its name (argument 0 is `program`).
RunResult RunIn(const TempDir& dir, const std::string& program, std::vector<std::string> args);

// Runs `program` as RunIn does, with its standard output and standard error taken as the text
// that the program wrote to them (TextOf): the same on every platform.
RunResult RunTextIn(const TempDir& dir, const std::string& program,
                    std::vector<std::string> args);
