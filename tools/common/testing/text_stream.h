// Test helper: the text behind what a platform's text stream holds.
#pragma once

#include <string>

// The text that a program wrote to a text stream (its standard output or standard error, a
// file opened without "b") which now holds `bytes`. Windows writes a carriage return before
// every line feed, so there each "\r\n" of `bytes` was one "\n" (and "\r\r\n" was "\r\n"); a
// line feed without its carriage return, which such a stream never writes, comes back as
// "<bare line feed>", so that it fails any comparison. Elsewhere the text is `bytes` itself.
inline std::string TextOf(const std::string& bytes) {
#ifdef _WIN32
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
      text += "<bare line feed>";
      continue;
    }
    text += bytes[i];
  }
  return text;
#else
  return bytes;
#endif
}
