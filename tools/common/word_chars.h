// The characters that make up words, for the tools that match names as whole words.
#pragma once

// True for the ASCII letters, the digits and '_'; bytes 128 to 255 are no word characters.
constexpr bool IsWordCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
