/*
 * Opens a file in the editor that the plug-ins provide for it, paints the editor's view into a
 * picture in memory and writes that as a BMP file. RenderEditorView goes step by step from the
 * main window to the template, document and view, and each step needs the one before. The view
 * must have exactly the wanted client size before PaintView runs, since the picture is made in
 * that size. The first step that fails ends the run through Fail, with a message and the result 1;
 * success gives 0.
 */
#include "host/lumbra/editor_render.h"

#include "host/lumbra/console_app.h"
#include "host/lumbra/core/bmp_image.h"
#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/main_frame.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/cf_view.h"
#include "platform/fs/fs.h"
#include "platform/fs/regular_file.h"

namespace {

int Fail(std::FILE* pErr, const std::string& strWhy) {
  std::fprintf(pErr, "lumbra: %s\n", strWhy.c_str());
  std::fflush(pErr);
  return 1;
}

// What pView paints into a top-down 24-bit picture of its client size; false when the
// picture cannot be made.
bool PaintView(CfView* pView, int nWidth, int nHeight, lumbra::BmpImage* pImage) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = nWidth;
  info.bmiHeader.biHeight = -nHeight;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC hScreen = GetDC(nullptr);
  HDC hMemory = CreateCompatibleDC(hScreen);
  void* pBits = nullptr;
  // The section's pixels lie in memory that the process can read through pBits, so no further call
  // is needed to fetch them after painting.
  HBITMAP hPicture = CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
  ReleaseDC(nullptr, hScreen);
  if (hMemory == nullptr || hPicture == nullptr || pBits == nullptr) {
    // Either object can exist without the other, so each is released by itself.
    if (hPicture != nullptr) DeleteObject(hPicture);
    if (hMemory != nullptr) DeleteDC(hMemory);
    return false;
  }
  HGDIOBJ hOld = SelectObject(hMemory, hPicture);
  // SendMessage returns once the view has handled the message, so the painting calls have been
  // made by the next line. The view draws into the given device context, not onto the screen.
  pView->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hMemory), PRF_CLIENT);
  // GDI may hold drawing calls back in a batch; they must be carried out before the pixels are
  // read directly.
  GdiFlush();
  const size_t nPacked = static_cast<size_t>(nWidth) * 3;
  // Rows of a DIB are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of
  // 16. Only the 15 are copied, so the image's rows follow each other without gaps.
  const size_t nStride = (nPacked + 3) / 4 * 4;
  pImage->width = nWidth;
  pImage->height = nHeight;
  pImage->bgr.clear();
  for (int y = 0; y < nHeight; ++y) {
    const uint8_t* pRow = static_cast<const uint8_t*>(pBits) + static_cast<size_t>(y) * nStride;
    pImage->bgr.insert(pImage->bgr.end(), pRow, pRow + nPacked);
  }
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(hMemory, hOld);
  DeleteObject(hPicture);
  DeleteDC(hMemory);
  return true;
}

}  // namespace

int RenderEditorView(const EditorRender& render, CProjectDocument& document, CLumbraHost& host,
                     std::FILE* pErr) {
  CfApp* pProgramApp = CfGetApp();
  CConsoleApp app(pErr, pProgramApp != nullptr ? pProgramApp->GetProfileFile().GetString() : "");
  CMainFrame frame(document, host);
  if (!frame.Create()) return Fail(pErr, "the main window cannot be made");
  host.Attach(nullptr, nullptr);  // the editor's messages go to the host's stream
  const std::string strFile = fs::FullPath(render.strFile);
  CfMultiDocTemplate* pTemplate = frame.Editors().FindForFile(strFile);
  if (pTemplate == nullptr) {
    return Fail(pErr, "no editor of the loaded plug-ins opens \"" + render.strFile + "\"");
  }
  CfDocument* pDoc = pTemplate->OpenDocumentFile(strFile.c_str(), FALSE);
  // A document without a view leaves nothing to paint.
  if (pDoc == nullptr || pDoc->GetViewCount() == 0) {
    return Fail(pErr, "\"" + render.strFile + "\" cannot be opened in its editor");
  }
  CfView* pView = pDoc->GetView(0);
  const std::string strSize = std::to_string(render.nWidth) + "x" + std::to_string(render.nHeight);
  // The view alone takes the size (the frame around it is never shown): its window grows by
  // what its client area lacks, borders and scroll bars, until the client has the size.
  int nWindowWidth = render.nWidth;
  int nWindowHeight = render.nHeight;
  RECT rcClient = {0, 0, 0, 0};
  // The first try shows what the borders take: if 300 are wanted and the client gets 296, the next
  // window is 304 wide. A resize can make a scroll bar come or go, which changes the difference,
  // so there is room for two corrections.
  for (int nTry = 0; nTry < 3; ++nTry) {
    pView->MoveWindow(0, 0, nWindowWidth, nWindowHeight, FALSE);
    pView->GetClientRect(&rcClient);
    if (rcClient.right == render.nWidth && rcClient.bottom == render.nHeight) break;
    nWindowWidth += render.nWidth - rcClient.right;
    nWindowHeight += render.nHeight - rcClient.bottom;
  }
  // Looks at the client size measured last, as the loop also ends when its tries are used up.
  if (rcClient.right != render.nWidth || rcClient.bottom != render.nHeight) {
    return Fail(pErr, "the editor's view cannot take the size " + strSize);
  }
  lumbra::BmpImage image;
  if (!PaintView(pView, render.nWidth, render.nHeight, &image)) {
    return Fail(pErr, "the view's picture cannot be made");
  }
  const std::string strBmp = lumbra::EncodeBmp(image);
  // Goes through a temporary file, as SaveProject does for projects.
  const fs::WriteResult written =
      fs::WriteFileThroughTemporary(render.strOutput.c_str(), strBmp.data(), strBmp.size());
  if (!written.written()) {
    return Fail(pErr, "cannot write \"" + render.strOutput + "\": " + written.reason);
  }
  return 0;
}
