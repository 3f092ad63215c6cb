/*
 * Looks up command-line options, completes file names and reads decimal numbers.
 * TakeFileNameOption chains the first two: it finds the option's value, copies it and adds the
 * extension, and reports a missing or overlong name before returning 1.
 */
#include "tools/common/options.h"

#include <cctype>
#include <cstdio>
#include <climits>
#include <cstring>

const char* FindOption(int argc, char** argv, const char* name) {
  if (argc <= 0 || argv == nullptr || name == nullptr) return nullptr;
  size_t length = std::strlen(name);
  if (length == 0) return argv[0];

  // A trailing space in `name` marks an option without a value: "-v " matches the argument "-v",
  // even as the last one.
  bool flag = name[length - 1] == ' ';
  if (flag) --length;
  // A value must follow its option, so an option with a value cannot match the last argument.
  int last = flag ? argc - 1 : argc - 2;
  for (int i = 1; i <= last; ++i) {
    const char* argument = argv[i];
    if (argument == nullptr) continue;
    if (std::strlen(argument) != length || std::strncmp(argument, name, length) != 0) continue;
    if (flag) return argument;
    const char* value = argv[i + 1];
    // An argument that starts with "-" is taken as the next option, so the value counts as missing
    // and the search ends.
    if (value == nullptr || value[0] == '-') return nullptr;
    return value;
  }
  return nullptr;
}

std::optional<std::string> AddDefaultExtension(const char* name, const char* extension) {
  if (name == nullptr) return std::nullopt;
  std::string result(name);
  for (char& c : result) {
    if (c == '/') c = '\\';
  }
  // A dot counts within the last four characters: "boom.wav" has it at index 4 of 8, just inside.
  bool has_extension =
      result.size() >= 4 && result.find('.', result.size() - 4) != std::string::npos;
  if (!has_extension && extension != nullptr) {
    if (extension[0] != '.') result += '.';
    result += extension;
  }
  return result;
}

bool AddDefaultExtension(std::string* name, const char* extension, size_t capacity) {
  if (name == nullptr) return false;
  std::optional<std::string> result = AddDefaultExtension(name->c_str(), extension);
  // The extra one is for the terminator. On failure `name` keeps its old text.
  if (!result || result->size() + 1 > capacity) return false;
  *name = std::move(*result);
  return true;
}

int TakeFileNameOption(ToolContext* context, const char* option, const char* extension,
                       const char* missing, const char* role, std::string* name) {
  const char* value = FindOption(context->argc, context->argv, option);
  if (value == nullptr) {
    std::fprintf(context->report, "%s", missing);
    return 1;
  }
  *name = value;
  if (!AddDefaultExtension(name, extension, kFileNameCapacity)) {
    std::fprintf(context->report, "%s filename too long (at most %zu characters): \"%s\"\n",
                 role, kFileNameCapacity - 1, value);
    return 1;
  }
  return 0;
}

bool ScanDecimal(const char* text, int* value) {
  if (text == nullptr) return false;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  long long number = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    number = number * 10 + (*p - '0');
    // Stops long before `number` could overflow, yet lets 2147483648 through, which is valid after
    // a minus sign.
    if (number > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) number = -number;
  if (number > INT_MAX || number < INT_MIN) return false;
  *value = static_cast<int>(number);
  return true;
}
