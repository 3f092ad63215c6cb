// window_capture: waits for a top-level window with a given caption, lets its program finish
// drawing, writes the whole screen as a 24-bit BMP and closes that window. The demo uses it to
// picture the host as a user sees it.
//
//   window_capture CAPTION OUT.bmp [SECONDS [PAGE]]
//
// With PAGE, the window is a property sheet whose page PAGE (0 for the first tab) is shown
// before the picture is taken.
//
// Exit status 0 when the picture was written, 1 when no such window appeared within SECONDS
// (30 by default), it has no page PAGE or the file could not be written, 2 for bad usage.
#include <windows.h>

#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The window, or nullptr once `seconds` have passed without one.
HWND WaitForWindow(const char* caption, int seconds) {
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  for (;;) {
    if (HWND window = FindWindowA(nullptr, caption)) return window;
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return nullptr;
    Sleep(50);
  }
}

// Waits until the program that owns `window` has drawn it and waits for input.
void WaitUntilDrawn(HWND window) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process_id)) {
    WaitForInputIdle(process, 10000);
    CloseHandle(process);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // A message sent to the window returns once its thread has handled what came before it.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
}

// Writes the screen to `name` as a bottom-up 24-bit BMP. Returns false when it cannot.
bool WriteScreen(const char* name) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const int stride = (width * 3 + 3) & ~3;
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(height);

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info),
                                     DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (section != nullptr) {
    HGDIOBJ old = SelectObject(memory, section);
    copied = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(memory, old);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  bool written = false;
  if (copied) {
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    if (std::FILE* out = std::fopen(name, "wb")) {
      written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                std::fwrite(&info, sizeof info, 1, out) == 1 &&
                std::fwrite(bits, info.biSizeImage, 1, out) == 1;
      written = std::fclose(out) == 0 && written;
      if (!written) std::remove(name);
    }
  }
  if (section != nullptr) DeleteObject(section);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: window_capture CAPTION OUT.bmp [SECONDS [PAGE]]\n");
    return 2;
  }
  const int seconds = argc >= 4 ? std::atoi(argv[3]) : 30;
  HWND window = WaitForWindow(argv[1], seconds > 0 ? seconds : 30);
  if (window == nullptr) {
    std::fprintf(stderr, "window_capture: no window \"%s\" appeared\n", argv[1]);
    return 1;
  }
  if (argc == 5) {
    WaitUntilDrawn(window);
    if (!SendMessageA(window, PSM_SETCURSEL, static_cast<WPARAM>(std::atoi(argv[4])), 0)) {
      std::fprintf(stderr, "window_capture: \"%s\" has no page %s\n", argv[1], argv[4]);
      PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 1;
    }
  }
  WaitUntilDrawn(window);
  const bool written = WriteScreen(argv[2]);
  if (!written) std::fprintf(stderr, "window_capture: cannot write %s\n", argv[2]);
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  return written ? 0 : 1;
}
