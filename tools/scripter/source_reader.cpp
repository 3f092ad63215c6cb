#include "tools/scripter/source_reader.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "platform/fs/fs.h"

namespace {

// Marks a location whose name was cut at its front.
constexpr char kCutMark[] = "...";

}  // namespace

SourceReader::SourceReader(std::FILE* error_stream, std::FILE* print_stream, size_t block_size)
    : BlockSize(block_size),
      ErrorStream(error_stream),
      PrintStream(print_stream),
      PushBack(kPushBackCapacity) {
  RawLine.reserve(kLineCapacity + 1);
  Scratch.text.reserve(kLineCapacity + 1);
  LineBuffer.reserve(kLineCapacity + 1);
}

SourceReader::~SourceReader() {
  while (IncludeLevel >= 0) CloseFile();
}

void SourceReader::Fatal(const char* format, ...) {
  char text[kLineCapacity + kIncludePathCapacity];
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  std::fputs(text, ErrorStream);
  std::fflush(ErrorStream);
  throw ReaderFatal(text);
}

int SourceReader::OpenFile(const char* path, int depth) {
  if (IncludeLevel >= kMaxIncludeLevels - 1 || depth >= kMaxIncludeLevels) {
    std::fprintf(ErrorStream, "too many (>%d) include levels", kMaxIncludeLevels);
    return 1;
  }
  const int slot = IncludeLevel + 1;
  FileName[slot] = path;
  LineNumber[slot] = 0;
  SourceEnded[slot] = false;
  IncludeDepth[slot] = depth;
  std::FILE* file = fs::OpenFile(path, "rb");
  if (file == nullptr) {
    const int error = errno;
    std::fprintf(ErrorStream, "Cannot open file '%s': %s", path, fs::LastErrorText());
    fs::SetLastError(error);
    return 1;
  }
  SourceFile[slot].Open(file, BlockSize);
  IncludeLevel = slot;
  return 0;
}

void SourceReader::CloseFile() {
  if (IncludeLevel < 0 || IncludeLevel >= kMaxIncludeLevels) {
    Fatal("trying to close too many files (IncludeLevel=%d)", IncludeLevel);
  }
  FileName[IncludeLevel].clear();
  SourceFile[IncludeLevel].Close();
  --IncludeLevel;
}

const char* SourceReader::GetLocation() {
  if (IncludeLevel < 0) {
    LocationText = "Unknown location";
  } else {
    char line[16];
    std::snprintf(line, sizeof line, "(%d)", LineNumber[IncludeLevel]);
    const std::string& name = FileName[IncludeLevel];
    const size_t room = kLocationCapacity - 1 - std::strlen(line);
    if (name.size() <= room) {
      LocationText = name;
    } else {
      // The line number and the end of the name, where the file's own name is, are kept.
      const size_t kept = room - (sizeof kCutMark - 1);
      LocationText = kCutMark + name.substr(name.size() - kept);
    }
    LocationText += line;
  }
  return LocationText.c_str();
}

void SourceReader::ReadRawLine() {
  char line[kLineCapacity];
  size_t length = 0;
  const auto note_line_file = [this] {
    RawLineFile = IncludeLevel >= 0 ? FileName[IncludeLevel] : std::string();
    RawLineDepth = IncludeLevel >= 0 ? IncludeDepth[IncludeLevel] : -1;
  };
  for (;;) {
    // The characters that need no step of the scanner are taken a run at a time.
    const size_t run = ScanRun(line + length, kLineCapacity - length);
    if (run > 0 && length == 0) note_line_file();
    length += run;

    const int c = ScanChar();
    if (c == '\r') continue;
    if (length == 0) note_line_file();
    if (length >= kLineCapacity) {
      Fatal("%s: GetChar() pushback buffer exhausted.\n", GetLocation());
    }
    line[length++] = static_cast<char>(c);
    if (c == '\n' || c == -1) break;
  }
  RawLine.assign(line, length);
  RawStart = 0;
}

void SourceReader::TrimLineEnd() {
  while (RawLine.size() >= 2 && RawLine.back() == '\n' && RawLine[RawLine.size() - 2] == ' ') {
    RawLine.erase(RawLine.size() - 2, 1);
  }
}

void SourceReader::FillRawLine() {
  while (RawLine.size() <= RawStart) {
    ReadRawLine();
    if (Options.CollapseBlanks) TrimLineEnd();
    if (Options.Commands) {
      if (RawLine[0] == '#') {
        DoCommand();
      } else {
        ExpandMacros();
      }
    }
  }
}

int SourceReader::GetChar() {
  FillRawLine();
  const int c = static_cast<signed char>(RawLine[RawStart]);
  // The end mark stays, so that every later call meets it again.
  if (c != -1) ++RawStart;
  return c;
}

namespace {

// Turns the letters a to z of [begin, end) into capitals; without branches, so that the
// compiler can take many characters at a time.
void MakeCapitals(char* begin, char* end) {
  for (char* c = begin; c < end; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    *c = static_cast<char>(u - (static_cast<unsigned char>(u - 'a') < 26 ? 'a' - 'A' : 0));
  }
}

}  // namespace

const char* SourceReader::GetLine() {
  LineBuffer.clear();
  for (;;) {
    // The characters that GetChar would hand out one by one without a step of their own are
    // taken in one piece: those before the first line feed, carriage return or end mark.
    FillRawLine();
    char* const start = RawLine.data() + RawStart;
    char* end = RawLine.data() + RawLine.size();
    for (const char stop : {'\n', '\r', '\xff'}) {
      void* at = start == end ? nullptr : std::memchr(start, stop, end - start);
      if (at != nullptr) end = static_cast<char*>(at);
    }
    if (LineBuffer.empty() && end + 1 == RawLine.data() + RawLine.size() && *end == '\n') {
      // The whole line is the rest of the raw line, which GetChar would hand out up to its
      // line feed: it is handed out in place, and the raw line is used up.
      RawStart = RawLine.size();
      if (Options.StripLineFeed) *end = '\0';
      if (Options.UpperCase) MakeCapitals(start, end);
      return start;
    }
    LineBuffer.append(start, end - start);
    RawStart = end - RawLine.data();

    int c = GetChar();
    if (c == -1) {
      if (LineBuffer.empty()) return nullptr;
      c = '\n';
    }
    if (c == '\r') continue;
    LineBuffer.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (Options.StripLineFeed) LineBuffer.pop_back();
  if (Options.UpperCase) MakeCapitals(LineBuffer.data(), LineBuffer.data() + LineBuffer.size());
  return LineBuffer.c_str();
}
