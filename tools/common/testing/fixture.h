// Test helpers for end-to-end tests: steps that build a fixture in a temporary directory, what
// a directory holds, and running a program there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/common/testing/temp_dir.h"

// One step of building a fixture.
using Setup = std::function<void(const TempDir&)>;

// A file `name` (relative, its directories created) holding `bytes`, or `text`.
Setup File(const std::string& name, const std::vector<uint8_t>& bytes);
Setup TextFile(const std::string& name, const std::string& text);
// A directory `name` with its parents.
Setup Directory(const std::string& name);
// A symbolic link `name` to `target`, which is taken as it stands.
Setup Symlink(const std::string& name, const std::string& target);
// The steps in order.
Setup All(std::vector<Setup> steps);

// Every file and directory below `dir`, relative and sorted.
std::vector<std::string> Listing(const TempDir& dir);

// The content of every regular file below `dir` by its relative name; links are not followed.
std::map<std::string, std::string> Contents(const TempDir& dir);

// Runs `program` in `dir` with `args` after its name (argument 0 is `program`).
RunResult RunIn(const TempDir& dir, const std::string& program, std::vector<std::string> args);
