// What differs between the two plug-ins, for tests that run once for each.
#pragma once

#include <ostream>

struct PluginCase {
  const char* lpszFile;           // beside the test program
  const char* lpszTypeName;       // the registered type
  const char* lpszGroupClass;     // the group class
  const char* lpszAboutClass;     // its About page class
  const char* lpszCompilerClass;  // its compiler settings page class
  const char* lpszSection;        // its profile section
  const char* lpszDefaultExe;     // its compiler when the profile names none
  const char* lpszTitle;          // the plug-in's name on the About page
  const char* lpszCompilerBox;    // the group box of the compiler settings
};

constexpr PluginCase kToneBoard = {"ToneBoard.zyr",
                                   "Sound",
                                   "CDObGroupSound",
                                   "CDlgPageDObGroupSound",
                                   "CDlgPageDObGroupSndCompiler",
                                   "SoundPlugin",
                                   "tonepress.exe",
                                   "Sound Resource Plug-in",
                                   "Sound File Compiler"};

constexpr PluginCase kHueBoard = {"HueBoard.zyr",
                                  "Palette",
                                  "CDObGroupPalette",
                                  "CDlgPageDObGroupPalette",
                                  "CDlgPageDObGroupPalCompiler",
                                  "PalettePlugin",
                                  "huepress.exe",
                                  "Palette Resource Plug-in",
                                  "Palette Compiler"};

inline std::ostream& operator<<(std::ostream& out, const PluginCase& plugin) {
  return out << plugin.lpszFile;
}
