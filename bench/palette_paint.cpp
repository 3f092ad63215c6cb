// Hand-run benchmark, Windows build under Wine: the palette view of the real plug-in in its
// editor frame, with a client area of 800 x 600 pixels. Prints
//   - full paints per second (background, 256 squares, 256 numbers, selection, block
//     transfer: the view invalidated and painted at once), goal at least 120;
//   - the view's drawing into its render buffer (DrawBackground, DrawContents) against one
//     Clear of the same buffer, timed in the same rounds, goal at most 4.
//
//   palette_paint [rounds]     (default 41; medians are reported)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/afx/cf_mdi_frame_wnd.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "plugins/common/testing/loaded_plugin.h"
#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/palette_view.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Seconds one call takes, timed over a batch of `batch` calls.
double BatchSeconds(int batch, const std::function<void()>& call) {
  const double start = Now();
  for (int i = 0; i < batch; ++i) call();
  return (Now() - start) / batch;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Sizes the view's frame so that the view's client area is kWidth x kHeight. Returns false
// when it cannot be had.
bool SizeView(CfWnd* pView) {
  CfWnd* pFrame = pView->GetParentFrame();
  for (int attempt = 0; attempt < 3; ++attempt) {
    CfRect client, frame;
    pView->GetClientRect(&client);
    if (client.Width() == kWidth && client.Height() == kHeight) return true;
    pFrame->GetWindowRect(&frame);
    pFrame->MoveWindow(0, 0, frame.Width() + kWidth - client.Width(),
                       frame.Height() + kHeight - client.Height());
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 41;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: palette_paint [rounds]\n");
    return 1;
  }
  LoadedPlugin hueBoard("HueBoard.zyr");
  if (hueBoard.Handle() == nullptr) {
    std::fprintf(stderr, "HueBoard.zyr: %s\n", hueBoard.Error().c_str());
    return 1;
  }
  RecordingApp app;
  RecordingHost host;
  CfMDIFrameWnd* pMainFrame = new CfMDIFrameWnd;
  if (!pMainFrame->Create("Palette paint", WS_OVERLAPPEDWINDOW, CfRect(0, 0, 1024, 768))) return 1;
  app.m_pMainWnd = pMainFrame;
  pMainFrame->ShowWindow(SW_SHOW);
  CfMultiDocTemplate* pTemplate = new CfMultiDocTemplate(
      133, CfFindClass("CPaletteDoc"), CfFindClass("CPalFrameWnd"), CfFindClass("CPaletteView"));
  app.AddDocTemplate(pTemplate);
  CfDocument* pDocument = pTemplate->OpenDocumentFile(nullptr);
  CPaletteView* pView =
      pDocument != nullptr ? static_cast<CPaletteView*>(pDocument->GetView(0)) : nullptr;
  if (pView == nullptr || !SizeView(pView)) {
    std::fprintf(stderr, "no palette view of %d x %d\n", kWidth, kHeight);
    return 1;
  }
  // Every entry a colour of its own, as an edited palette has; a selection of 16 squares.
  CPaletteDoc* pDoc = pView->GetDocument();
  for (int i = 0; i < 256; ++i) {
    pDoc->m_pPalette->SetColor(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i * 5),
                               static_cast<uint8_t>(255 - i));
  }
  pView->m_nSelAnchor = 5;
  pView->m_nSelEnd = 20;
  pView->ResetRenderSurface();
  pView->UpdateWindow();

  // Rounds of a batch of full paints, then of a batch of Clears and one of the view's drawing
  // into the same buffer, so that all see the same state of the machine.
  ZorRenderBuffer* pBuffer = pView->m_pRenderBuffer;
  std::vector<double> paints, clears, draws;
  for (int round = 0; round < rounds; ++round) {
    paints.push_back(BatchSeconds(10, [&] {
      pView->Invalidate(FALSE);
      pView->UpdateWindow();
      GdiFlush();
    }));
    clears.push_back(BatchSeconds(100, [&] { pBuffer->Clear(7); }));
    draws.push_back(BatchSeconds(100, [&] {
      pView->DrawBackground(pBuffer);
      pView->DrawContents(pBuffer);
    }));
  }
  const double paint = Median(paints), clear = Median(clears), draw = Median(draws);
  const double perSecond = 1 / paint;
  const double ratio = draw / clear;
  std::printf("palette view %d x %d (buffer %d x %d), medians of %d rounds\n", kWidth, kHeight,
              pBuffer->width(), pBuffer->height(), rounds);
  std::printf("  full paint:                          %9.1f us\n", paint * 1e6);
  std::printf("  paints per second:                   %9.1f   goal >= 120: %s\n", perSecond,
              perSecond >= 120 ? "PASS" : "FAIL");
  std::printf("  Clear of the render buffer:          %9.1f us\n", clear * 1e6);
  std::printf("  drawing into it (background, grid):  %9.1f us\n", draw * 1e6);
  std::printf("  ratio to Clear:                      %9.2f   goal <= 4: %s\n", ratio,
              ratio <= 4 ? "PASS" : "FAIL");
  app.CloseAllDocuments();
  pMainFrame->DestroyWindow();
  return 0;
}
