// The character scanner: the lowest layer of the reader. It hands out the characters of the
// current file after the lexical clean-up applied to every source line: comments removed,
// blanks collapsed, escapes outside string constants turned into their characters, string
// constants tracked, letters made capitals; and it leaves an included file for its includer
// when the file ends.

#include <algorithm>
#include <cerrno>

#include "platform/fs/fs.h"
#include "tools/scripter/source_reader.h"

namespace {

constexpr int kEndCode = EndOfInput;

// What the steps of ScanChar return when they hand out nothing: the character was dropped,
// and the scanner reads the next one. No character is handed out as this value.
constexpr int kAgain = -2;

// Characters that need a step of their own, outside and inside string constants; every
// other character is handed out as it is read. And the bytes at which the skipping of a
// comment's text stops.
struct CharacterClasses {
  bool special[256] = {};
  bool special_in_string[256] = {};
  bool ends_line_comment[256] = {};
  bool ends_block_text[256] = {};  // may end a block comment, or ends its file
  unsigned char capital[256] = {};  // a to z as capitals, other bytes as they are
  unsigned char as_is[256] = {};
  constexpr CharacterClasses() {
    for (int c : {int{'\r'}, kEndCode, int{'\n'}, int{'"'}}) {
      special[c] = special_in_string[c] = true;
    }
    for (int c : {'\t', ' ', '\\', '/'}) special[static_cast<unsigned char>(c)] = true;
    ends_line_comment[int{'\n'}] = ends_line_comment[kEndCode] = true;
    ends_block_text[int{'*'}] = ends_block_text[kEndCode] = true;
    for (int c = 0; c < 256; ++c) {
      capital[c] = static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
      as_is[c] = static_cast<unsigned char>(c);
    }
  }
};
constexpr CharacterClasses kClasses;

}  // namespace

inline SourceBuffer* SourceReader::FileAhead() {
  if (PushBackLength != 0 || IncludeLevel < 0 || SourceEnded[IncludeLevel]) return nullptr;
  return &SourceFile[IncludeLevel];
}

// One character: the front of the put-back queue, else the next byte of the current file, else
// the end code (also with no file open, and for ever once a file has delivered its end).
inline int SourceReader::ReadChar() {
  if (SourceBuffer* const source = FileAhead()) {
    const int c = source->Get();
    if (c != EOF && c != kEndCode) return c;
    EndCurrentFile(c == EOF);
    return kEndCode;
  }
  if (PushBackLength == 0) return kEndCode;
  const int c = PushBack[PushBackStart];
  --PushBackLength;
  PushBackStart = PushBackLength == 0 ? 0 : PushBackStart + 1;
  return c;
}

void SourceReader::EndCurrentFile(bool at_eof) {
  SourceEnded[IncludeLevel] = true;
  if (!at_eof) {
    // The end mark in the file's text: what follows it is never read, so the user is told.
    std::fprintf(ErrorStream, "%s: warning: byte 255 ends the file here.\n", GetLocation());
    return;
  }
  std::FILE* file = SourceFile[IncludeLevel].File();
  if (std::ferror(file)) {
    if (errno == 0) fs::SetLastError(EIO);
    Fatal("%s: Cannot read file '%s': %s\n", GetLocation(), FileName[IncludeLevel].c_str(),
          fs::LastErrorText());
  }
}

void SourceReader::PutBack(int c) {
  if (PushBackLength >= kPushBackCapacity) {
    Fatal("%s: ScanChar() pushback buffer exhausted.\n", GetLocation());
  }
  if (PushBackStart + PushBackLength >= PushBack.size()) {
    // Move the queue to the front of its buffer; it never holds more than a character or two.
    for (size_t i = 0; i < PushBackLength; ++i) PushBack[i] = PushBack[PushBackStart + i];
    PushBackStart = 0;
  }
  PushBack[PushBackStart + PushBackLength] = static_cast<unsigned char>(c);
  ++PushBackLength;
}

inline void SourceReader::CountLine() {
  if (IncludeLevel >= 0) ++LineNumber[IncludeLevel];
}

inline int SourceReader::HandOut(int c) {
  PrevChar = c;
  if (c == '\n') {
    Column = 0;
    if (Options.LineFeedsToBlanks) return ' ';
  } else {
    ++Column;
  }
  if (c == kEndCode) return -1;
  return Options.UpperCase ? kClasses.capital[c] : c;
}

int SourceReader::ScanChar() {
  for (;;) {
    const int c = ReadChar();
    if (!kClasses.special[c] || (InString && !kClasses.special_in_string[c])) return HandOut(c);
    const int out = ScanSpecial(c);
    if (out != kAgain) return out;
  }
}

size_t SourceReader::ScanRun(char* out, size_t room) {
  SourceBuffer* const source = FileAhead();
  if (source == nullptr) return 0;
  const unsigned char* const begin = source->Ahead();
  const unsigned char* const limit =
      begin + std::min(static_cast<size_t>(source->AheadEnd() - begin), room);
  const bool* const special = InString ? kClasses.special_in_string : kClasses.special;
  const unsigned char* const as_read = Options.UpperCase ? kClasses.capital : kClasses.as_is;
  // Blanks outside strings are collapsed here as ScanBlank does, as far as its look-ahead
  // finds the next byte read ahead already. (An end mark there is only reported when it is
  // taken, not when it is looked at, but nothing is written or handed out in between.)
  const bool collapse = Options.CollapseBlanks && !InString;
  const unsigned char tab = Options.TabsToBlanks ? '\t' : ' ';
  const unsigned char* at = begin;
  char* next = out;
  for (;;) {
    while (at < limit && !special[*at]) *next++ = static_cast<char>(as_read[*at++]);
    if (at == limit || !collapse || (*at != ' ' && *at != tab)) break;
    // A blank. Every byte taken before it is a plain character or a blank.
    const bool drop = at > begin ? special[at[-1]]
                                 : PrevChar == ' ' || PrevChar == '\n' || PrevChar == kEndCode;
    if (!drop) {
      if (at + 1 == source->AheadEnd()) break;
      if (at[1] != '\n' && at[1] != '/') *next++ = ' ';
    }
    ++at;
  }
  if (at > begin) PrevChar = special[at[-1]] ? ' ' : at[-1];
  source->Take(at - begin);
  Column += static_cast<int>(next - out);
  return next - out;
}

void SourceReader::SkipAhead(const bool* stop) {
  SourceBuffer* const source = FileAhead();
  if (source == nullptr) return;
  const unsigned char* at = source->Ahead();
  for (const unsigned char* const end = source->AheadEnd(); at < end && !stop[*at]; ++at) {
    LineNumber[IncludeLevel] += *at == '\n';
  }
  source->Take(at - source->Ahead());
}

int SourceReader::ScanSpecial(int c) {
  if (c == '\r') c = ' ';
  if (c == kEndCode) return ScanEndCode();
  if (c == '\n' && !KeepLineFeed()) return kAgain;
  if (c == '"' && PrevChar != '\\') {
    InString = !InString;
    return HandOut(c);
  }
  if (InString) return HandOut(c);

  if (Options.TabsToBlanks && c == '\t') c = ' ';
  if (Options.CollapseBlanks && c == ' ') return ScanBlank();
  if (Options.Escapes && c == '\\' && PrevChar != '\'' && PrevChar != '\\') return ScanEscape();
  if (Options.Comments && c == '/') return ScanSlash();
  return HandOut(c);
}

int SourceReader::ScanEndCode() {
  if (InString && !Options.MultiLineStrings) {
    Fatal("%s: end-of-file while in string constant.\n", GetLocation());
  }
  if (IncludeLevel >= 0) CloseFile();
  // An included file that ends without a line feed has its last line joined to the including
  // file's next line.
  if (IncludeLevel >= 0) return kAgain;
  return HandOut(kEndCode);
}

bool SourceReader::KeepLineFeed() {
  CountLine();
  if (InString && !Options.MultiLineStrings) {
    Fatal("%s: end-of-line while in string constant.\n", GetLocation());
  }
  return !(Options.DropEmptyLines && Column == 0);
}

int SourceReader::ScanBlank() {
  // Blanks at the start of a line and repeated blanks vanish.
  bool dropped = PrevChar == ' ' || PrevChar == '\n' || PrevChar == kEndCode;
  if (!dropped) {
    const int next = ReadChar();
    PutBack(next);
    dropped = next == '\n' || next == '/';
  }
  if (!dropped) return HandOut(' ');
  PrevChar = ' ';
  return kAgain;
}

int SourceReader::ScanEscape() {
  const int next = ReadChar();
  switch (next) {
    case '\n':
      // Line continuation: both characters go, the line count stays right.
      CountLine();
      return kAgain;
    case '"': return HandOut('"');  // a quote that opens no string constant
    case '\'': return HandOut('\'');
    case '0': return HandOut(0);
    case 'n': return HandOut('\n');  // ends the raw line; not counted as a source line
    default:
      std::fprintf(ErrorStream, "%s: Warning: unknown escape sequence.\n", GetLocation());
      PutBack(next);
      return HandOut('\\');
  }
}

int SourceReader::ScanSlash() {
  const int next = ReadChar();
  if (next == '*') {
    SkipBlockComment();
    return kAgain;  // a comment leaves nothing behind, not even a blank
  }
  if (next == '/') {
    SkipLineComment();
    return kAgain;
  }
  PutBack(next);
  return HandOut('/');
}

void SourceReader::SkipBlockComment() {
  int d = ReadChar();
  for (;;) {
    if (d == kEndCode) Fatal("%s: end-of-file while in C-style comment.\n", GetLocation());
    const bool star = d == '*';
    if (d == '\n') CountLine();
    // What cannot end the comment goes in one piece.
    if (!star) SkipAhead(kClasses.ends_block_text);
    d = ReadChar();
    // After a star a slash ends the comment; anything else is examined again, so "**/" ends
    // it too.
    if (star && d == '/') return;
  }
}

void SourceReader::SkipLineComment() {
  int d;
  do {
    SkipAhead(kClasses.ends_line_comment);
    d = ReadChar();
  } while (d != '\n' && d != kEndCode);
  // The line feed is read again as the line's end; the end code, which the file gives again
  // on the next read, needs no putting back.
  if (d == '\n') PutBack(d);
}
