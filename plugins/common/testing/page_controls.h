// Test helpers that read a shown property page as a user sees it: its controls with their
// kinds, places and texts, and the pixels of a control next to those of a bitmap.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/afx/testing/dialog_script.h"

// The page that the property sheet hSheet shows.
HWND ActivePage(HWND hSheet);
// A script step that shows page nPage of the sheet, as a click on its tab does.
DialogScript::Step ShowPage(int nPage);

// A control as a dialog template places it: position and size in dialog units.
struct ControlPlace {
  int nID;               // -1 for a control without an ID
  const char* lpszKind;  // as DescribeControls names it
  std::string text;
  int x, y, cx, cy;
  // A picture control (SS_BITMAP) takes the size of its picture: that size in pixels, in
  // place of cx and cy; 0 for any other control.
  int nPictureWidth = 0, nPictureHeight = 0;
};

// One line per child window of hPage, in the template's order:
// `ID kind [left,top,right,bottom] "text"`, the rectangle in pixels of the page's client area.
// Kinds: "text", "centred text", "bitmap", "group box", "push button", "edit" (with
// " scrolling" when it scrolls horizontally); " disabled" follows a disabled control's kind.
// The text of a control that names a resource instead is "#" and the number.
std::vector<std::string> DescribeControls(HWND hPage);

// The lines of DescribeControls for controls placed as `places` say on hPage, their dialog
// units mapped to pixels with the page's own font.
std::vector<std::string> DescribeLayout(HWND hPage, const std::vector<ControlPlace>& places);

// The first child of hPage that shows a bitmap (a static of style SS_BITMAP); nullptr when
// there is none.
HWND FindBitmapControl(HWND hPage);

// Pixels as 0x00RRGGBB, rows from the top.
struct Pixels {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint32_t> values;
  bool operator==(const Pixels& other) const {
    return nWidth == other.nWidth && nHeight == other.nHeight && values == other.values;
  }
};

// What the window shows in its client area, after it has painted everything pending.
Pixels WindowPixels(HWND hWnd);
// The bitmap's pixels.
Pixels BitmapPixels(HBITMAP hBitmap);
// The bitmap resource nID of hModule, read as it is stored; empty when it has none.
Pixels ResourceBitmapPixels(HMODULE hModule, int nID);
