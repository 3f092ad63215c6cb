// The command line of lumbra.exe: what to do, and the options that go with every mode.
#pragma once

#include <string>
#include <vector>

enum class LumbraMode {
  Window,      // lumbra [PROJECT [/open OBJECT]]
  Plugins,     // lumbra /plugins
  Properties,  // lumbra /properties PROJECT OBJECT
  Compile,     // lumbra /compile PROJECT [/rebuild]
  NewFile,     // lumbra /new-file PROJECT GROUP NAME SOURCE
  Preview,     // lumbra /preview PROJECT OBJECT
  Help,        // lumbra /help
  RenderPalette,  // lumbra /render-palette FILE OUT.bmp [/size WxH]
};

struct LumbraCommandLine {
  LumbraMode mode = LumbraMode::Window;
  std::string project;     // Window (optional), Properties, Compile, NewFile
  std::string group;       // NewFile: the name of a group of the root
  std::string name;        // NewFile: the new file object's name
  std::string source;      // NewFile: its source, relative to the project file
  std::string object;      // Properties, Preview, Window's /open: names from the root's down,
                           // joined by "/"
  std::string pluginDir;   // /plugin-dir DIR; "" for the folder "plugins" beside lumbra.exe
  std::string profile;     // /profile FILE; "" for Lumbra.ini in the application-data folder
  bool rebuild = false;    // Compile: /rebuild, compiling what is up to date too
  bool open = false;       // Window: /open OBJECT, the object opened in its editor
  std::string file;        // RenderPalette: the file to open in its type's editor
  std::string output;      // RenderPalette: the BMP file to write
  int width = 800;         // RenderPalette: /size WxH, the view's client size
  int height = 700;
};

// Reads the arguments after the program's name; options and the mode's arguments may stand in
// any order. Every argument that begins with "/" is an option (file names are given the
// Windows way: "C:\work\demo.lpj", "demo.lpj"). Returns true with *pCommandLine set; false
// for bad usage, with *pError one line saying what is wrong ("unknown option \"/x\"",
// "/properties needs PROJECT and OBJECT", "unexpected argument \"extra\"", ...).
bool ParseLumbraCommandLine(const std::vector<std::string>& args,
                            LumbraCommandLine* pCommandLine, std::string* pError);

// The text of lumbra /help, lines ending in a line feed.
const char* LumbraUsage();
