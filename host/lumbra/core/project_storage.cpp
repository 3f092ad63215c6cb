/*
 * Reads a project file whole into one string and hands it to ParseProject, and saves a project by
 * turning its tree into text with FormatProject. Before anything is written, SaveProject parses
 * its own text and compares the result with the tree, so the disk is touched only when both agree.
 * On failure both functions fill `*message` and return false.
 */
#include "host/lumbra/core/project_storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/lumbra/core/project_writer.h"
#include "platform/fs/regular_file.h"

namespace lumbra {

bool LoadProject(const std::string& path, const IdNameStubs& stubs, Project* project,
                 std::string* message) {
  // A folder is no project file, whatever the system says when it is opened as one.
  std::error_code ignored;
  if (std::filesystem::is_directory(std::filesystem::u8path(path), ignored)) {
    *message = path + ": " + std::strerror(EISDIR);
    return false;
  }
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  if (stream == nullptr) {
    *message = path + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buffer[16384];
  size_t count;
  // The size is tested before each read. A file of exactly 16777216 bytes gets one more read,
  // which finds the end, and is accepted; with one byte more the loop stops at 16777217 and the
  // check below refuses it.
  while (text.size() <= kMaxProjectFileSize &&
         (count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
    text.append(buffer, count);
  }
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
  const bool failed = std::ferror(stream) != 0;
  // Copied before fclose, which may change errno.
  const int error = errno;
  std::fclose(stream);
  if (failed) {
    *message = path + ": " + std::strerror(error);
    return false;
  }
  if (text.size() > kMaxProjectFileSize) {
    *message = path + ": larger than " + std::to_string(kMaxProjectFileSize) + " bytes";
    return false;
  }
  return ParseProject(text, path, stubs, project, message);
}

bool SaveProject(const std::string& path, const Project& project, std::string* message) {
  const std::string text = FormatProject(project);
  Project again;
  std::string why;
  // Every file line carries its ID name: the types only need to be known, not their stubs.
  IdNameStubs types;
  for (const ProjectNode& group : project.root.children) types[group.type_name] = "";
  if (!ParseProject(text, path, types, &again, &why)) {
    *message = "cannot save " + path + ": its text would not load: " + why;
    return false;
  }
  // A Folder with ID 7, say, is written without it and so reads back with 0.
  if (again != project) {
    *message = "cannot save " + path +
               ": the tree holds fields that its lines do not carry (a type, ID, ID name or"
               " source where the object has none, or an unused info object)";
    return false;
  }
  const fs::WriteResult written =
      fs::WriteFileThroughTemporary(path.c_str(), text.data(), text.size());
  if (written.step == fs::WriteStep::ReadOnly) {
    *message = "cannot save " + path + ": the file is read-only";
    return false;
  }
  if (!written.written()) {
    *message = "cannot save " + path + ": " + written.reason;
    return false;
  }
  return true;
}

}  // namespace lumbra
