// The fields of one project file line, read left to right: words, "" strings, integers and
// the blanks between them. Each reader returns false with error() saying what is wrong; the
// project reader puts the file name and line number in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumbra {

class LineFields {
 public:
  // `text` is the line after its indentation; it must outlive the reader.
  explicit LineFields(const std::string& text) : text_(text) {}

  // A word of ASCII letters, digits and underscores, 1 to kMaxTypeNameLength characters
  // (keywords, type names, keys). `what` names it in the error.
  bool Word(std::string* word, const char* what);
  // Exactly one blank, followed by a field.
  bool Blank();
  // `literal` itself ("ID=", "=").
  bool Literal(const char* literal);
  // A string in double quotes, a double quote inside written twice; at most
  // kMaxStringLength characters.
  bool String(std::string* value, const char* what);
  // A signed 32-bit decimal integer, running to the next blank or the end.
  bool Integer(int32_t* value, const char* what);
  // Succeeds at the end of the line; otherwise fails on the text left.
  bool End();

  bool AtEnd() const { return pos_ == text_.size(); }
  // True when the text at the cursor begins with `prefix`.
  bool Peek(const char* prefix) const;
  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string what);

  const std::string& text_;
  size_t pos_ = 0;
  std::string error_;
};

// `text` in double quotes for a message, cut to 32 characters with "..." after a longer one.
std::string Quoted(const std::string& text);

}  // namespace lumbra
