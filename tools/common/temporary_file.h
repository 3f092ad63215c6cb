// A new file beside another one, written in place of it and then renamed over it, so that a
// reader of the other name sees either the old file or the whole new one, never a part.
#pragma once

#include <cstdio>
#include <string>

// Creates a new file for writing ("wb") in the folder of `target`, under a short name of its
// own ("~" with eight hexadecimal digits, then ".tmp"; never the name of an existing file), so
// that the temporary name is valid wherever `target` is, whatever the length of its file name.
// With `create_folders`, the missing folders of `target`'s path are made first. Returns the
// stream with the temporary name in `name`, or nullptr with the last error set.
std::FILE* CreateTemporaryBeside(const char* target, bool create_folders, std::string* name);

// True when `file_name` (a name without its folder) has the form of the names that
// CreateTemporaryBeside gives: "~", eight hexadecimal digits (either case), ".tmp" (either case),
// so that a program that started a compiler can find what the compiler left if it was ended
// before it could remove its temporary file.
bool IsTemporaryBesideName(const std::string& file_name);
