/*
 * Reads one line from left to right, with pos_ marking the next unread character. A caller takes
 * the fields with Word, Literal, String and Integer, calls Blank between them and End after the
 * last. A field read that succeeds leaves pos_ just behind the field; a failure stores its message
 * in error_, returns false and leaves the caller's value unset.
 */
#include "host/lumbra/core/line_fields.h"

#include <cstring>
#include <utility>

#include "host/lumbra/core/project_tree.h"

namespace lumbra {
namespace {

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Cuts long text so that a message stays short: of 40 characters the first 32 are shown, then
// "...".
std::string Quoted(const std::string& text) {
  constexpr size_t kShown = 32;
  if (text.size() <= kShown) return "\"" + text + "\"";
  return "\"" + text.substr(0, kShown) + "...\"";
}

bool LineFields::Fail(std::string what) {
  error_ = std::move(what);
  return false;
}

bool LineFields::Word(std::string* word, const char* what) {
  const size_t start = pos_;
  while (pos_ < text_.size() && IsWordCharacter(text_[pos_])) ++pos_;
  if (pos_ == start) return Fail(std::string("expected ") + what);
  if (pos_ - start > kMaxTypeNameLength) {
    return Fail(std::string(what) + " is longer than " + std::to_string(kMaxTypeNameLength) +
                " characters");
  }
  word->assign(text_, start, pos_ - start);
  return true;
}

bool LineFields::Blank() {
  if (pos_ == text_.size()) return Fail("the line ends too early");
  // A field that runs straight into other text is reported by End, which cannot succeed here
  // because characters remain.
  if (text_[pos_] != ' ') return End();
  ++pos_;
  if (pos_ == text_.size()) return Fail("a blank at the end of the line");
  if (text_[pos_] == ' ') return Fail("two blanks between fields");
  return true;
}

bool LineFields::Literal(const char* literal) {
  if (!Peek(literal)) return Fail(std::string("expected ") + Quoted(literal));
  pos_ += std::strlen(literal);
  return true;
}

// Near the end of the line a prefix longer than the rest simply does not match.
bool LineFields::Peek(const char* prefix) const {
  return text_.compare(pos_, std::strlen(prefix), prefix) == 0;
}

bool LineFields::String(std::string* value, const char* what) {
  if (pos_ == text_.size() || text_[pos_] != '"') {
    return Fail(std::string("expected ") + what + " in double quotes");
  }
  std::string result;
  for (size_t i = pos_ + 1; i < text_.size(); ++i) {
    if (text_[i] == '"') {
      // A doubled quote stands for one: "a""b" reads as a"b. The length limit applies to the text
      // after this step.
      if (i + 1 < text_.size() && text_[i + 1] == '"') {
        ++i;
      } else {
        if (result.size() > kMaxStringLength) {
          return Fail(std::string(what) + " is longer than " + std::to_string(kMaxStringLength) +
                      " characters");
        }
        pos_ = i + 1;
        *value = std::move(result);
        return true;
      }
    }
    result += text_[i];
  }
  return Fail(std::string("unterminated string: ") + what + " has no closing double quote");
}

bool LineFields::Integer(int32_t* value, const char* what) {
  const size_t start = pos_;
  // The token runs to the next blank, so "12a" is refused as a whole instead of being read as 12.
  size_t end = text_.find(' ', pos_);
  if (end == std::string::npos) end = text_.size();
  const std::string token = text_.substr(start, end - start);
  const size_t digits = token.size() > 0 && token[0] == '-' ? 1 : 0;
  // False for an empty token and for a lone "-".
  bool numeric = token.size() > digits;
  for (size_t i = digits; i < token.size(); ++i) {
    numeric = numeric && token[i] >= '0' && token[i] <= '9';
  }
  if (!numeric) return Fail(std::string(what) + ": " + Quoted(token) + " is not an integer");
  int64_t magnitude = 0;
  // Stops once the magnitude passes 2147483648, so the 64-bit value cannot overflow however many
  // digits follow. That value itself is let through because it is valid with a minus sign.
  for (size_t i = digits; i < token.size() && magnitude <= INT32_MAX + int64_t{1}; ++i) {
    magnitude = magnitude * 10 + (token[i] - '0');
  }
  const int64_t number = digits == 1 ? -magnitude : magnitude;
  if (number < INT32_MIN || number > INT32_MAX) {
    return Fail(std::string(what) + ": " + Quoted(token) +
                " is out of range (-2147483648 to 2147483647)");
  }
  *value = static_cast<int32_t>(number);
  pos_ = end;
  return true;
}

bool LineFields::End() {
  if (pos_ == text_.size()) return true;
  // Tells trailing blanks from leftover text, which is quoted from its first non-blank character.
  const size_t text = text_.find_first_not_of(' ', pos_);
  if (text == std::string::npos) return Fail("a blank at the end of the line");
  return Fail("unexpected text " + Quoted(text_.substr(text)));
}

}  // namespace lumbra
