// The reader through which scripter reads a script: the stack of open source files, the
// location texts of diagnostics, and the layers that turn the files' bytes into output lines.
//
// From the bottom: ScanChar (scanner.cpp) hands out the cleaned characters of the current
// file; ReadRawLine collects one raw line of them; GetChar hands the raw line out, after
// giving command lines to DoCommand and other lines to ExpandMacros (preprocessor.cpp);
// GetLine collects GetChar's characters into one output line.
#pragma once

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/printf_format.h"
#include "tools/scripter/macro_substitution.h"
#include "tools/scripter/source_buffer.h"

// Capacities of the reader's tables and buffers.
constexpr int kMaxIncludeLevels = 64;        // files open at once, the main file included
constexpr size_t kLocationCapacity = 256;    // a location text, terminator included
constexpr size_t kIncludePathCapacity = 1024;
constexpr size_t kLineCapacity = 24096;      // characters of a raw line and of an output line
constexpr size_t kPushBackCapacity = 24096;  // characters the scanner can put back
constexpr size_t kMacroCapacity = 2048;      // the plain macro table
constexpr size_t kIdMacroCapacity = 24000;   // the "ID_" macro table

// The end mark: a byte 255 in a source file ends that file, with a warning on the error
// stream, and the end of the input is handed out as -1.
constexpr int EndOfInput = 255;

// Thrown after a fatal diagnostic has been written to the error stream: the run must end with
// status 1. What() repeats the diagnostic for the tests.
class ReaderFatal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reader's switches, 1 on and 0 off.
struct ReaderOptions {
  int TabsToBlanks = 1;       // a tab outside strings becomes a blank
  int CollapseBlanks = 1;     // leading, repeated and some trailing blanks are dropped
  int Escapes = 1;            // backslash escapes outside strings
  int Comments = 1;           // block and line comments are removed
  int Commands = 1;           // '#' lines are commands, all others get macro substitution
  int DropEmptyLines = 1;     // the line feed of an empty line is dropped
  int LineFeedsToBlanks = 0;  // every line feed is handed out as a blank
  int StripLineFeed = 1;      // GetLine removes the line feed of its line
  int MultiLineStrings = 0;   // a string may run past a line or file end
  int UpperCase = 0;          // letters a to z come out as capitals
};

class SourceReader {
 public:
  // Diagnostics go to `error_stream`, "#print" texts to `print_stream`; both are fixed for the
  // reader's life (standard error and standard output in scripter). Source files are read
  // `block_size` bytes at a time; with 1, every character takes the scanner's steps one by one.
  explicit SourceReader(std::FILE* error_stream = stderr, std::FILE* print_stream = stdout,
                        size_t block_size = kSourceBlockSize);
  // Closes every file still open.
  ~SourceReader();
  SourceReader(const SourceReader&) = delete;
  SourceReader& operator=(const SourceReader&) = delete;

  ReaderOptions Options;

  // Opens `path` on top of the file stack and makes it current. Returns 0, or 1 after writing
  // "too many (>64) include levels" or "Cannot open file '%s': %s" (no line end) to the error
  // stream, with the last error number kept. The name is kept whole, for the location texts
  // and the directory of relative includes; the names that reach it are bounded by the driver
  // (255 characters) and by the include path capacity (1023).
  int OpenFile(const char* path) { return OpenFile(path, IncludeLevel + 1); }
  // Closes the current file; the including file becomes current. Fatal without an open file.
  void CloseFile();
  // "name(line)" of the current file, or "Unknown location"; valid until the next call. The
  // text holds at most 255 characters: a longer one keeps its line number and the end of the
  // name, after "..." in place of the name's front.
  const char* GetLocation();
  // The next character of the output as a signed 8-bit value (bytes 128 to 254 negative), or
  // -1 at the end of the input, and again at every later call.
  int GetChar();
  // The next output line, without its line feed; nullptr at the end of the input. Valid
  // until the next call. The line ends at its first zero character, if it holds one.
  const char* GetLine();

  int GetIncludeLevel() const { return IncludeLevel; }
  size_t MacroCount() const { return Macros.Count(); }
  size_t IdMacroCount() const { return IdMacros.Count(); }
  const MacroTable& PlainMacroTable() const { return Macros; }
  const MacroTable& IdMacroTable() const { return IdMacros; }

 private:
  friend class SourceReaderProbe;  // the tests' window on the layers

  // OpenFile for a file `depth` includes below the main file. That is the new include level,
  // except for an "#include" on a last line without a line end, whose file has closed
  // before the command runs: the new file still nests inside it, so that a file including
  // itself there ends at the limit like any other include cycle.
  int OpenFile(const char* path, int depth);

  // Writes a diagnostic to the error stream and throws ReaderFatal.
  [[noreturn]] void Fatal(const char* format, ...) ZOR_PRINTF_FORMAT(2, 3);

  // Raw line layer.
  void ReadRawLine();
  void TrimLineEnd();
  // Reads raw lines, carrying out commands and substituting macros, until the raw line has a
  // character to hand out; the end mark counts as one.
  void FillRawLine();

  // Preprocessor (preprocessor.cpp).
  void DoCommand();
  void DoInclude(const std::string& line);
  void DoPrint(const std::string& line);
  void DoDefine(const std::string& line);
  void ExpandMacros();

  // Scanner (scanner.cpp). ScanChar returns the next character, 0 to 254, or -1 at the end of
  // the input. Its steps take a character that needs more than handing out and return what
  // ScanChar returns, or kAgain (scanner.cpp) when they dropped it.
  int ScanChar();
  // Stores at `out` the characters that ScanChar would hand out next without a step of their
  // own (letters, digits, collapsed blanks and the like) as far as the current file's bytes
  // are read ahead, and at most `room` of them; returns their number, 0 when the next
  // character needs ScanChar.
  size_t ScanRun(char* out, size_t room);
  int ScanSpecial(int c);
  int ScanEndCode();  // the end code: leaves the current file
  int ScanBlank();    // a blank, with CollapseBlanks on
  int ScanEscape();   // the backslash of an escape sequence
  int ScanSlash();    // a slash, with Comments on: a comment or itself
  // Counts a line feed; returns false when it is dropped as the end of an empty line.
  bool KeepLineFeed();
  // Read past a comment's opening "/*" or "//": up to and with its "*/", or up to the line
  // feed, which is put back, or the end code.
  void SkipBlockComment();
  void SkipLineComment();
  // Takes the bytes read ahead of the current file up to the first for which `stop` is true,
  // counting the line feeds among them as lines of the file.
  void SkipAhead(const bool* stop);
  // Counts a line of the current file, if one is open.
  void CountLine();
  int ReadChar();
  // The current file's buffer when the next character is its next byte, else nullptr.
  SourceBuffer* FileAhead();
  // Marks the current file as ended: at its real end (`at_eof`), where a read error is fatal,
  // or at a byte 255, which is reported with a warning.
  void EndCurrentFile(bool at_eof);
  void PutBack(int c);
  int HandOut(int c);

  // The file stack.
  std::array<std::string, kMaxIncludeLevels> FileName;
  std::array<SourceBuffer, kMaxIncludeLevels> SourceFile;
  size_t BlockSize;
  std::array<int, kMaxIncludeLevels> LineNumber{};
  std::array<bool, kMaxIncludeLevels> SourceEnded{};  // the file has delivered its end
  std::array<int, kMaxIncludeLevels> IncludeDepth{};  // see OpenFile(path, depth)
  int IncludeLevel = -1;
  std::FILE* ErrorStream;
  std::FILE* PrintStream;

  MacroTable Macros{kMacroCapacity};
  MacroTable IdMacros{kIdMacroCapacity, "ID_"};

  std::string LocationText;

  std::string LineBuffer;

  // The raw line; the characters from RawStart on are those not yet handed out, so the count
  // of the layer above is RawLine.size() - RawStart.
  std::string RawLine;
  size_t RawStart = 0;
  // Name of the file from which the raw line's first character came: a command on a last
  // line without a line end runs after its file has closed, and a relative "#include" there
  // still belongs to that file.
  std::string RawLineFile;
  int RawLineDepth = -1;  // that file's include depth; -1 without a file
  SubstitutionSpace Scratch;  // work space of the macro substitution
  std::string CommandLine;    // the command DoCommand carries out

  // Scanner state.
  std::vector<unsigned char> PushBack;
  size_t PushBackStart = 0;
  size_t PushBackLength = 0;
  int PrevChar = 0;
  int Column = 0;
  int InString = 0;
};
