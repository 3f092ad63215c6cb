#include "host/lumbra/command_line.h"

namespace {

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

const char kUsage[] =
    "Usage: lumbra [options] [PROJECT]                  the window, with the project open\n"
    "       lumbra [options] /plugins                   the plug-ins' registrations\n"
    "       lumbra [options] /properties PROJECT OBJECT the property sheet of one object\n"
    "       lumbra [options] /compile PROJECT [/rebuild] compile the project's files\n"
    "       lumbra [options] /new-file PROJECT GROUP NAME SOURCE\n"
    "                                                   add a file object to a group\n"
    "       lumbra [options] /preview PROJECT OBJECT    play a file object until it ends\n"
    "       lumbra [options] PROJECT /open OBJECT       the window, with OBJECT in its editor\n"
    "       lumbra [options] /render-palette FILE OUT.bmp [/size WxH]\n"
    "                                                   paint FILE in its editor into OUT.bmp\n"
    "       lumbra /help                                this text\n"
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

}  // namespace

const char* LumbraUsage() { return kUsage; }

bool ParseLumbraCommandLine(const std::vector<std::string>& args,
                            LumbraCommandLine* pCommandLine, std::string* pError) {
  LumbraCommandLine line;
  std::vector<std::string> operands;
  bool bModeGiven = false;
  bool bSizeGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    LumbraMode mode = LumbraMode::Window;
    if (arg == "/open" || arg == "/size") {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '/') {
        *pError = arg == "/open" ? "/open needs OBJECT" : "/size needs WxH";
        return false;
      }
      if (arg == "/open") {
        line.open = true;
        line.object = args[++i];
      } else if (!ParseSize(args[++i], &line.width, &line.height)) {
        *pError = "/size takes WxH, two numbers from 1 to 4096: \"" + args[i] + "\"";
        return false;
      } else {
        bSizeGiven = true;
      }
      continue;
    }
    if (arg == "/plugin-dir" || arg == "/profile") {
      if (i + 1 >= args.size()) {
        *pError = arg + " needs a value";
        return false;
      }
      std::string& value = arg == "/plugin-dir" ? line.pluginDir : line.profile;
      if (!value.empty()) {
        *pError = arg + " is given twice";
        return false;
      }
      value = args[++i];
      if (value.empty()) {
        *pError = arg + " needs a value";
        return false;
      }
      continue;
    }
    if (arg == "/rebuild") {
      line.rebuild = true;
      continue;
    }
    if (arg == "/plugins") {
      mode = LumbraMode::Plugins;
    } else if (arg == "/properties") {
      mode = LumbraMode::Properties;
    } else if (arg == "/compile") {
      mode = LumbraMode::Compile;
    } else if (arg == "/preview") {
      mode = LumbraMode::Preview;
    } else if (arg == "/new-file") {
      mode = LumbraMode::NewFile;
    } else if (arg == "/render-palette") {
      mode = LumbraMode::RenderPalette;
    } else if (arg == "/help" || arg == "/?") {
      mode = LumbraMode::Help;
    } else if (!arg.empty() && arg[0] == '/') {
      *pError = "unknown option \"" + arg + "\"";
      return false;
    } else {
      operands.push_back(arg);
      continue;
    }
    if (bModeGiven && line.mode != mode) {
      *pError =
          "only one of /plugins, /properties, /compile, /new-file, /preview, /render-palette and"
          " /help may be given";
      return false;
    }
    bModeGiven = true;
    line.mode = mode;
  }

  size_t nWanted = 0;
  if (line.mode == LumbraMode::Window) nWanted = 1;
  if (line.mode == LumbraMode::Properties || line.mode == LumbraMode::Preview) nWanted = 2;
  if (line.mode == LumbraMode::Preview && operands.size() != 2) {
    *pError = "/preview needs PROJECT and OBJECT";
    return false;
  }
  if (line.mode == LumbraMode::Properties && operands.size() != 2) {
    *pError = "/properties needs PROJECT and OBJECT";
    return false;
  }
  if (line.mode == LumbraMode::Compile || line.mode == LumbraMode::NewFile) nWanted = 1;
  if (line.mode == LumbraMode::Compile && operands.size() != 1) {
    *pError = "/compile needs PROJECT";
    return false;
  }
  if (line.mode == LumbraMode::NewFile && operands.size() != 4) {
    *pError = "/new-file needs PROJECT, GROUP, NAME and SOURCE";
    return false;
  }
  if (line.mode == LumbraMode::NewFile) {
    line.group = operands[1];
    line.name = operands[2];
    line.source = operands[3];
    operands.resize(1);
  }
  if (line.mode == LumbraMode::RenderPalette) {
    if (operands.size() != 2) {
      *pError = "/render-palette needs FILE and OUT.bmp";
      return false;
    }
    line.file = operands[0];
    line.output = operands[1];
    operands.clear();
  }
  if (bSizeGiven && line.mode != LumbraMode::RenderPalette) {
    *pError = "/size goes with /render-palette";
    return false;
  }
  if (line.open && (line.mode != LumbraMode::Window || operands.empty())) {
    *pError = "/open goes with PROJECT, in the window";
    return false;
  }
  if (line.rebuild && line.mode != LumbraMode::Compile) {
    *pError = "/rebuild goes with /compile";
    return false;
  }
  if (operands.size() > nWanted) {
    *pError = "unexpected argument \"" + operands[nWanted] + "\"";
    return false;
  }
  if (!operands.empty()) line.project = operands[0];
  if (operands.size() > 1) line.object = operands[1];
  *pCommandLine = line;
  return true;
}
