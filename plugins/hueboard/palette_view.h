// CPaletteView: the palette editor's view. It shows its document's palette as a grid of
// 16 x 16 squares with their index numbers, centred on the scene origin of the render view,
// and lets the user select a range of indices with the mouse, edit their colours with the
// colour dialog, interpolate between the ends of the selection, drag a colour or the palette's
// project object out of the view, and drop a colour or a palette file object onto it. The
// status bar names the colour under the pointer; the right button opens the context menu.
//
// Clipboard formats of drag and drop (registered by name when a view is first shown):
//   "Zor RGB Color": 12 bytes, red, green and blue as signed 32-bit integers (each component
//     sign-extended from 8 bits; receivers use the low 8 bits);
//   "Zor Project Resource": 8 bytes, the address of a project object (CDOb) and the
//     identifier of the process that offered it; other processes' offers are ignored.
#pragma once

#include "platform/afx/cf_ole_drop_target.h"
#include "plugins/hueboard/core/palette_grid.h"
#include "plugins/hueboard/palette_doc.h"
#include "plugins/hueboard/zyr_render_view.h"

class CDOb;

// The clipboard format names, as registered with the system.
constexpr char kZorRgbColorFormat[] = "Zor RGB Color";
constexpr char kZorProjectResourceFormat[] = "Zor Project Resource";

class CPaletteView : public CZyrRenderView {
  CF_DECLARE_CREATABLE(CPaletteView)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CPaletteView();
  ~CPaletteView() override;

  // A drag over the view: DROPEFFECT_COPY for a colour over or near a square that has an
  // entry; else DROPEFFECT_MOVE for a palette or bitmap file object of this process; else
  // what the render view answers (DROPEFFECT_NONE). Ends a selection in progress.
  DWORD OnDragOver(CfOleDataObject* pDataObject, DWORD dwKeyState, CfPoint point) override;
  // A colour dropped inside the selection colours every entry of it that exists, elsewhere
  // the entry under the point; a palette or bitmap file object replaces the palette
  // (LoadPaletteFromObject). Returns TRUE when it changed the palette, FALSE otherwise.
  BOOL OnDrop(CfOleDataObject* pDataObject, DWORD dropEffect, CfPoint point) override;
  // Registers the drop target and the two clipboard formats, then the render view's.
  void OnInitialUpdate() override;

  // 1 without a document or a record; otherwise draws with the document's record and
  // answers as the render view's.
  int PreparePalette() override;
  // The whole buffer in the entry nearest to black (0 without a record), and on it the 256
  // squares, square i in pixel value i, with their light and dark edges. Returns 0.
  int DrawBackground(ZorRenderBuffer* pBuffer) override;
  // Nothing more: the squares come with the background. Returns 0.
  int DrawContents(ZorRenderBuffer* pBuffer) override;
  // Nothing: the render view's screen outlines and axes do not show here. Returns 0.
  int DrawOverlay(ZorRenderBuffer* pBuffer) override;
  // The index numbers in white, then the selection frames, into the paint context. Returns 0.
  int DrawOnDC(CfDC* pDC) override;

  CPaletteDoc* GetDocument() const { return static_cast<CPaletteDoc*>(m_pDocument); }
  // The document's record; nullptr without a document or a record.
  ZorRgbPalette* GetRecord() const {
    return m_pDocument != nullptr ? GetDocument()->m_pPalette : nullptr;
  }
  // The square at or near a client point: index -1 when near none (also right of the last
  // column); over when on the square itself. Indices 256 to 271 lie below the grid.
  hueboard::GridHit HitTest(CfPoint point);
  // Scene and view coordinates: half the virtual size added or subtracted.
  CfPoint SceneToView(POINT point) const;
  CfPoint ViewToScene(POINT point) const;
  // Draws the selection frames in exclusive-or, so that a second call removes them; nothing
  // without a selection. Into pDC (prepared for the view) when given, else a client context.
  void DrawSelection(CfDC* pDC = nullptr);
  // Starts a selection at nIndex with the mouse captured; nothing while one is in progress.
  void BeginSelection(int nIndex);
  // Ends a selection in progress: releases the mouse. Nothing when none is.
  void EndCapture();
  // Replaces the document's record with the palette file of a palette file object (its
  // source, made absolute) or of a bitmap object (its target with ".PAL"). Returns 0; 1 when
  // the object is no file, the file cannot be read whole or is no valid palette (the
  // document's record is then as it was).
  int LoadPaletteFromObject(CDOb* pObject);

  CfOleDropTarget m_dropTarget;
  int m_nSelAnchor;   // where the selection began, -1 for none
  int m_nSelEnd;      // where it ends, -1 for none
  BOOL m_bSelecting;  // the left button is held after starting a selection (mouse captured)

 protected:
  void OnLButtonDown(UINT nFlags, CfPoint point);
  void OnMouseMove(UINT nFlags, CfPoint point);
  void OnLButtonDblClk(UINT nFlags, CfPoint point);
  void OnLButtonUp(UINT nFlags, CfPoint point);
  void OnRButtonDown(UINT nFlags, CfPoint point);
  void OnEditColor();
  void OnUpdateEditColor(CfCmdUI* pCmdUI);
  void OnInterpolate();
  void OnUpdateInterpolate(CfCmdUI* pCmdUI);

 private:
  hueboard::GridSelection Selection() const { return {m_nSelAnchor, m_nSelEnd}; }
  // Where the scene lies in the view now.
  hueboard::SceneMapping Mapping() const;
  // The colour dialog starting at the entry nIndex's colour; on OK the chosen colour goes to
  // that entry alone when it lies outside the selection, else to every entry of the
  // selection that exists, and the change routine runs.
  void EditColors(int nIndex);
  // Sets every existing entry of the selection to the colour. Returns the number set.
  int ColorSelection(COLORREF crColor);
  // The numbers of grid row nRow, each starting at its place: in one call, each character's
  // advance given, with the widths of the digits '0' to '9'; without them (nullptr) one call
  // a number.
  void DrawRowNumbers(CfDC* pDC, int nRow, const INT* pDigitWidths);
  // The change routine: document modified, surface rebuilt, view and every view repainted.
  void ColorsChanged();
  // The drag of the colour at a square and the document's project object.
  void StartDrag(const hueboard::GridHit& hit);
};
