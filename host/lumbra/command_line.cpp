#include "host/lumbra/command_line.h"

#include <algorithm>

namespace {

// One operand of a mode: its name in the usage's messages, and the field it fills.
struct Operand {
  const char* lpszName;
  std::string LumbraCommandLine::*pField;
};

// One way to call lumbra in the usage's first block: what follows "lumbra", what it does, and
// its place in the block (the window's two forms stand apart).
struct UsageForm {
  int nPlace;
  const char* lpszSynopsis;
  const char* lpszDoes;
};

// One mode of lumbra: the argument that chooses it, the operands it takes, and its forms in the
// usage. Parsing, the usage and the checks of the operands read this table; RunLumbra
// dispatches with a switch that must name every mode.
struct ModeRow {
  LumbraMode mode;
  const char* lpszFlag;   // nullptr for the window, which no argument chooses
  const char* lpszAlias;  // another spelling of the flag, or nullptr
  std::vector<Operand> operands;
  size_t nRequired;  // how many of the operands must be given
  std::vector<UsageForm> forms;
};

const std::vector<ModeRow>& ModeRows() {
  using L = LumbraCommandLine;
  static const std::vector<ModeRow> rows = {
      {LumbraMode::Window, nullptr, nullptr, {{"PROJECT", &L::project}}, 0,
       {{1, "lumbra [options] [PROJECT]", "the window, with the project open"},
        {7, "lumbra [options] PROJECT /open OBJECT", "the window, with OBJECT in its editor"}}},
      {LumbraMode::Plugins, "/plugins", nullptr, {}, 0,
       {{2, "lumbra [options] /plugins", "the plug-ins' registrations"}}},
      {LumbraMode::Properties, "/properties", nullptr,
       {{"PROJECT", &L::project}, {"OBJECT", &L::object}}, 2,
       {{3, "lumbra [options] /properties PROJECT OBJECT", "the property sheet of one object"}}},
      {LumbraMode::Compile, "/compile", nullptr, {{"PROJECT", &L::project}}, 1,
       {{4, "lumbra [options] /compile PROJECT [/rebuild]", "compile the project's files"}}},
      {LumbraMode::NewFile, "/new-file", nullptr,
       {{"PROJECT", &L::project}, {"GROUP", &L::group}, {"NAME", &L::name},
        {"SOURCE", &L::source}},
       4,
       {{5, "lumbra [options] /new-file PROJECT GROUP NAME SOURCE",
         "add a file object to a group"}}},
      {LumbraMode::Preview, "/preview", nullptr,
       {{"PROJECT", &L::project}, {"OBJECT", &L::object}}, 2,
       {{6, "lumbra [options] /preview PROJECT OBJECT", "play a file object until it ends"}}},
      {LumbraMode::RenderPalette, "/render-palette", nullptr,
       {{"FILE", &L::file}, {"OUT.bmp", &L::output}}, 2,
       {{8, "lumbra [options] /render-palette FILE OUT.bmp [/size WxH]",
         "paint FILE in its editor into OUT.bmp"}}},
      {LumbraMode::Help, "/help", "/?", {}, 0, {{9, "lumbra /help", "this text"}}},
  };
  return rows;
}

const ModeRow& RowOf(LumbraMode mode) {
  const std::vector<ModeRow>& rows = ModeRows();
  return *std::find_if(rows.begin(), rows.end(),
                       [mode](const ModeRow& row) { return row.mode == mode; });
}

// The row whose flag or alias is strArg, or nullptr.
const ModeRow* RowOfFlag(const std::string& strArg) {
  for (const ModeRow& row : ModeRows()) {
    if ((row.lpszFlag != nullptr && strArg == row.lpszFlag) ||
        (row.lpszAlias != nullptr && strArg == row.lpszAlias)) {
      return &row;
    }
  }
  return nullptr;
}

// "A", "A and B", "A, B, C and D".
std::string Listed(const std::vector<std::string>& items) {
  std::string strText;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) strText += i + 1 == items.size() ? " and " : ", ";
    strText += items[i];
  }
  return strText;
}

// "only one of /plugins, ... and /help may be given".
std::string OnlyOneMode() {
  std::vector<std::string> flags;
  for (const ModeRow& row : ModeRows()) {
    if (row.lpszFlag != nullptr) flags.push_back(row.lpszFlag);
  }
  return "only one of " + Listed(flags) + " may be given";
}

// The usage's first block: each form after "Usage: " or seven blanks, what it does from the
// 52nd column on, or on a line of its own when the form reaches that far.
std::string UsageForms() {
  std::vector<UsageForm> forms;
  for (const ModeRow& row : ModeRows()) {
    forms.insert(forms.end(), row.forms.begin(), row.forms.end());
  }
  std::sort(forms.begin(), forms.end(),
            [](const UsageForm& a, const UsageForm& b) { return a.nPlace < b.nPlace; });
  constexpr size_t kDoesColumn = 51;
  std::string strText;
  for (const UsageForm& form : forms) {
    std::string strLine = strText.empty() ? "Usage: " : "       ";
    strLine += form.lpszSynopsis;
    if (strLine.size() > kDoesColumn) {
      strLine += "\n" + std::string(kDoesColumn, ' ');
    } else {
      strLine.append(std::max(kDoesColumn, strLine.size() + 1) - strLine.size(), ' ');
    }
    strText += strLine + form.lpszDoes + "\n";
  }
  return strText;
}

// Reads "WxH" with both numbers from 1 to 4096. Returns false when the text is no such size.
bool ParseSize(const std::string& strText, int* pWidth, int* pHeight) {
  int nValues[2] = {0, 0};
  size_t nPos = 0;
  for (int i = 0; i < 2; ++i) {
    size_t nStart = nPos;
    while (nPos < strText.size() && strText[nPos] >= '0' && strText[nPos] <= '9' &&
           nPos - nStart < 5) {
      nValues[i] = nValues[i] * 10 + (strText[nPos++] - '0');
    }
    if (nPos == nStart || nValues[i] < 1 || nValues[i] > 4096) return false;
    if (i == 0 && (nPos >= strText.size() || (strText[nPos] != 'x' && strText[nPos] != 'X'))) {
      return false;
    }
    if (i == 0) ++nPos;
  }
  if (nPos != strText.size()) return false;
  *pWidth = nValues[0];
  *pHeight = nValues[1];
  return true;
}

const char kUsageRest[] =
    "\n"
    "PROJECT  a project file (.lpj)\n"
    "OBJECT   the names of the objects from the root down, joined by \"/\":\n"
    "         \"Demo/Sounds/Effects/Hello\"\n"
    "\n"
    "Options, in any order:\n"
    "  /plugin-dir DIR  load the plug-ins (*.zyr) of DIR, not those of the folder \"plugins\"\n"
    "                   beside lumbra.exe\n"
    "  /profile FILE    keep the settings in FILE, not in Lumbra.ini in the application-data\n"
    "                   folder\n"
    "\n"
    "/plugins prints, for each plug-in loaded, one line per field of its registration,\n"
    "\"FILE: Field=value\", then one line per problem met while loading.\n"
    "/compile prints the compile's messages and a summary line; /rebuild compiles even the\n"
    "files that are up to date.\n"
    "/render-palette opens FILE in the editor of its type (by its extension) without showing\n"
    "a window, paints the editor's view at the client size WxH (800x700 unless given; 1 to\n"
    "4096 each) and writes what it shows to OUT.bmp as a 24-bit BMP.\n"
    "Exit status: 0 success, 1 the work failed, 2 bad usage (and, for /compile, a project\n"
    "that cannot be loaded).\n";

// The options of every mode, and those of one mode, each with its value when it takes one.
// Returns 1 when args[*pIndex] is one of them (read, with its value, *pIndex on the last
// argument taken), 0 when it is not, -1 for bad usage with *pError set.
int ParseOption(const std::vector<std::string>& args, size_t* pIndex, LumbraCommandLine* pLine,
                bool* pSizeGiven, std::string* pError) {
  const std::string& arg = args[*pIndex];
  if (arg == "/open" || arg == "/size") {
    if (*pIndex + 1 >= args.size() || args[*pIndex + 1].empty() || args[*pIndex + 1][0] == '/') {
      *pError = arg == "/open" ? "/open needs OBJECT" : "/size needs WxH";
      return -1;
    }
    const std::string& value = args[++*pIndex];
    if (arg == "/open") {
      pLine->open = true;
      pLine->object = value;
    } else if (!ParseSize(value, &pLine->width, &pLine->height)) {
      *pError = "/size takes WxH, two numbers from 1 to 4096: \"" + value + "\"";
      return -1;
    } else {
      *pSizeGiven = true;
    }
    return 1;
  }
  if (arg == "/plugin-dir" || arg == "/profile") {
    if (*pIndex + 1 >= args.size()) {
      *pError = arg + " needs a value";
      return -1;
    }
    std::string& value = arg == "/plugin-dir" ? pLine->pluginDir : pLine->profile;
    if (!value.empty()) {
      *pError = arg + " is given twice";
      return -1;
    }
    value = args[++*pIndex];
    if (value.empty()) {
      *pError = arg + " needs a value";
      return -1;
    }
    return 1;
  }
  if (arg == "/rebuild") {
    pLine->rebuild = true;
    return 1;
  }
  return 0;
}

}  // namespace

const char* LumbraUsage() {
  static const std::string strUsage = UsageForms() + kUsageRest;
  return strUsage.c_str();
}

bool ParseLumbraCommandLine(const std::vector<std::string>& args,
                            LumbraCommandLine* pCommandLine, std::string* pError) {
  LumbraCommandLine line;
  std::vector<std::string> operands;
  const ModeRow* pChosen = nullptr;
  bool bSizeGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const int nOption = ParseOption(args, &i, &line, &bSizeGiven, pError);
    if (nOption < 0) return false;
    if (nOption > 0) continue;
    const std::string& arg = args[i];
    const ModeRow* pRow = RowOfFlag(arg);
    if (pRow == nullptr && !arg.empty() && arg[0] == '/') {
      *pError = "unknown option \"" + arg + "\"";
      return false;
    }
    if (pRow == nullptr) {
      operands.push_back(arg);
    } else if (pChosen != nullptr && pChosen != pRow) {
      *pError = OnlyOneMode();
      return false;
    } else {
      pChosen = pRow;
    }
  }

  const ModeRow& row = pChosen != nullptr ? *pChosen : RowOf(LumbraMode::Window);
  line.mode = row.mode;
  if (operands.size() < row.nRequired) {
    std::vector<std::string> names;
    for (const Operand& operand : row.operands) names.push_back(operand.lpszName);
    *pError = std::string(row.lpszFlag) + " needs " + Listed(names);
    return false;
  }
  for (size_t i = 0; i < operands.size() && i < row.operands.size(); ++i) {
    line.*(row.operands[i].pField) = operands[i];
  }
  if (bSizeGiven && line.mode != LumbraMode::RenderPalette) {
    *pError = "/size goes with /render-palette";
    return false;
  }
  if (line.open && (line.mode != LumbraMode::Window || line.project.empty())) {
    *pError = "/open goes with PROJECT, in the window";
    return false;
  }
  if (line.rebuild && line.mode != LumbraMode::Compile) {
    *pError = "/rebuild goes with /compile";
    return false;
  }
  if (operands.size() > row.operands.size()) {
    *pError = "unexpected argument \"" + operands[row.operands.size()] + "\"";
    return false;
  }
  *pCommandLine = line;
  return true;
}
