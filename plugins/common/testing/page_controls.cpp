/*
 * Describes the controls of a property page as text lines and bitmaps as pixel arrays, so that
 * tests can compare them. DescribeControls measures the real windows while DescribeLayout computes
 * lines from dialog units; both format through Line, so matching controls give equal strings. The
 * pixel functions end in DibPixels, which brings a bitmap of whatever depth to one 32-bit form.
 */
#include "plugins/common/testing/page_controls.h"

#include <commctrl.h>
#include <prsht.h>

#include "platform/afx/testing/ui_driver.h"

namespace {

std::string Kind(HWND hControl) {
  const std::string windowClass = WindowClass(hControl);
  const LONG nStyle = GetWindowLongA(hControl, GWL_STYLE);
  std::string kind = windowClass;
  if (windowClass == "Static") {
    // The low bits of the style hold one number, not separate flags, so they are masked and
    // compared whole.
    switch (nStyle & SS_TYPEMASK) {
      case SS_LEFT:
        kind = "text";
        break;
      case SS_CENTER:
        kind = "centred text";
        break;
      case SS_BITMAP:
        kind = "bitmap";
        break;
      default:
        kind = "static " + std::to_string(nStyle & SS_TYPEMASK);
    }
  } else if (windowClass == "Button") {
    switch (nStyle & BS_TYPEMASK) {
      case BS_GROUPBOX:
        kind = "group box";
        break;
      case BS_PUSHBUTTON:
      // Both styles count as one kind, because the dialog manager moves the default style between
      // buttons with the focus.
      case BS_DEFPUSHBUTTON:
        kind = "push button";
        break;
      default:
        kind = "button " + std::to_string(nStyle & BS_TYPEMASK);
    }
  } else if (windowClass == "Edit") {
    kind = (nStyle & ES_AUTOHSCROLL) ? "edit scrolling" : "edit";
  }
  // The suffix comes last, as in "push button disabled"; a ControlPlace must spell its kind the
  // same way to match.
  if (nStyle & WS_DISABLED) kind += " disabled";
  return kind;
}

std::string Line(int nID, const std::string& kind, const RECT& rc, const std::string& text) {
  return std::to_string(nID) + " " + kind + " [" + std::to_string(rc.left) + "," +
         std::to_string(rc.top) + "," + std::to_string(rc.right) + "," + std::to_string(rc.bottom) +
         "] \"" + text + "\"";
}

Pixels DibPixels(HDC hDC, HBITMAP hBitmap, int nWidth, int nHeight) {
  Pixels pixels;
  pixels.nWidth = nWidth;
  pixels.nHeight = nHeight;
  // Rows of 32-bit pixels need no padding, so one value per pixel is exactly what GetDIBits fills.
  pixels.values.resize(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = nWidth;
  info.bmiHeader.biHeight = -nHeight;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(nHeight), pixels.values.data(), &info,
            DIB_RGB_COLORS);
  // The top byte of a BI_RGB pixel has no defined meaning. Clearing it leaves the colour alone to
  // be compared: 0xFF102030 becomes 0x00102030.
  for (uint32_t& value : pixels.values) value &= 0x00FFFFFF;
  return pixels;
}

}  // namespace

HWND ActivePage(HWND hSheet) {
  return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

DialogScript::Step ShowPage(int nPage) {
  // The page index counts from 0 and is captured by value, since the step runs after this function
  // has returned.
  return [nPage](HWND hSheet) { SendMessageA(hSheet, PSM_SETCURSEL, nPage, 0); };
}

std::vector<std::string> DescribeControls(HWND hPage) {
  std::vector<std::string> lines;
  // The walk follows the Z order, which for an unchanged dialog is the order of its template.
  // DescribeLayout keeps the order of its places, so they must be listed likewise.
  for (HWND hChild = GetWindow(hPage, GW_CHILD); hChild != nullptr;
       hChild = GetWindow(hChild, GW_HWNDNEXT)) {
    RECT rc;
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rc), 2);
    std::string text = WindowText(hChild);
    // After the 0xFF mark the number follows low byte first: 0x11, 0x27 give 0x2711, which is
    // 10001.
    if (text.size() == 3 && static_cast<unsigned char>(text[0]) == 0xFF) {
      // A resource number in the place of a text: a bitmap's "#10001".
      text = "#" + std::to_string(static_cast<unsigned char>(text[1]) |
                                  static_cast<unsigned char>(text[2]) << 8);
    }
    // The cast to short turns an ID of 65535, the usual one of static controls, into -1.
    lines.push_back(Line(static_cast<short>(GetDlgCtrlID(hChild)), Kind(hChild), rc, text));
  }
  return lines;
}

std::vector<std::string> DescribeLayout(HWND hPage, const std::vector<ControlPlace>& places) {
  std::vector<std::string> lines;
  for (const ControlPlace& place : places) {
    // The dialog manager maps the position and the size each on their own.
    RECT rc = {place.x, place.y, place.cx, place.cy};
    MapDialogRect(hPage, &rc);
    // Picture sizes are already in pixels, so they replace the mapped size instead of going
    // through MapDialogRect.
    if (place.nPictureWidth > 0) rc.right = place.nPictureWidth;
    if (place.nPictureHeight > 0) rc.bottom = place.nPictureHeight;
    // Up to here right and bottom hold a width and a height; adding the position last makes them
    // edges. A left of 10 and a width of 50 give a right of 60.
    rc.right += rc.left;
    rc.bottom += rc.top;
    lines.push_back(Line(place.nID, place.lpszKind, rc, place.text));
  }
  return lines;
}

// Returns the first match in Z order, or nullptr when the page has no bitmap control.
HWND FindBitmapControl(HWND hPage) {
  for (HWND hChild = GetWindow(hPage, GW_CHILD); hChild != nullptr;
       hChild = GetWindow(hChild, GW_HWNDNEXT)) {
    if (WindowClass(hChild) == "Static" &&
        (GetWindowLongA(hChild, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
      return hChild;
    }
  }
  return nullptr;
}

Pixels WindowPixels(HWND hWnd) {
  // RDW_UPDATENOW has the painting done before the call returns, so the copy below does not read
  // stale content. Starting at the root window also redraws the backgrounds behind the control.
  RedrawWindow(GetAncestor(hWnd, GA_ROOT), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT rc;
  GetClientRect(hWnd, &rc);
  HDC hWindowDC = GetDC(hWnd);
  HDC hMemoryDC = CreateCompatibleDC(hWindowDC);
  HBITMAP hCopy = CreateCompatibleBitmap(hWindowDC, rc.right, rc.bottom);
  HGDIOBJ hOld = SelectObject(hMemoryDC, hCopy);
  BitBlt(hMemoryDC, 0, 0, rc.right, rc.bottom, hWindowDC, 0, 0, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
  // before DibPixels reads it.
  SelectObject(hMemoryDC, hOld);
  Pixels pixels = DibPixels(hMemoryDC, hCopy, rc.right, rc.bottom);
  DeleteObject(hCopy);
  DeleteDC(hMemoryDC);
  ReleaseDC(hWnd, hWindowDC);
  return pixels;
}

Pixels BitmapPixels(HBITMAP hBitmap) {
  BITMAP bitmap = {};
  // A null handle gives empty Pixels, which lets ResourceBitmapPixels pass on a failed load
  // unchecked.
  if (hBitmap == nullptr || GetObjectA(hBitmap, sizeof(bitmap), &bitmap) == 0) return {};
  HDC hDC = CreateCompatibleDC(nullptr);
  Pixels pixels = DibPixels(hDC, hBitmap, bitmap.bmWidth, bitmap.bmHeight);
  DeleteDC(hDC);
  return pixels;
}

Pixels ResourceBitmapPixels(HMODULE hModule, int nID) {
  HBITMAP hBitmap = static_cast<HBITMAP>(
      LoadImageA(hModule, MAKEINTRESOURCEA(nID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  Pixels pixels = BitmapPixels(hBitmap);
  if (hBitmap != nullptr) DeleteObject(hBitmap);
  return pixels;
}
