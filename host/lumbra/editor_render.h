// lumbra /render-palette: a file opened in its type's editor without a window shown, its view
// painted through its own paint path at a given client size, and what it shows written as a
// 24-bit BMP file.
#pragma once

#include <cstdio>
#include <string>

class CLumbraHost;
class CProjectDocument;

struct EditorRender {
  std::string strFile;    // the file to open
  std::string strOutput;  // the BMP file to write
  int nWidth = 800;       // the view's client size
  int nHeight = 700;
};

// Opens render.strFile in the editor of the loaded type whose FileExtension it has, in a main
// window that is never shown; the editor's view gets the client size nWidth x nHeight and
// paints itself (WM_PRINTCLIENT, its OnPrepareDC and OnDraw) into a 24-bit picture, which is
// written to render.strOutput through a temporary file beside it. Message boxes of the editor
// become "lumbra: <text>" lines on pErr, its messages go to the host's stream. Returns 0;
// 1 with "lumbra: <why>" on pErr:
//   "no editor of the loaded plug-ins opens \"FILE\"", "\"FILE\" cannot be opened in its
//   editor", "the editor's view cannot take the size WxH", "the view's picture cannot be
//   made", "cannot write \"OUT\": <the system's text>", "the main window cannot be made".
int RenderEditorView(const EditorRender& render, CProjectDocument& document, CLumbraHost& host,
                     std::FILE* pErr);
