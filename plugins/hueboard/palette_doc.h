// CPaletteDoc: the palette editor's document. It owns one palette record, loads it from a
// palette file of either layout and saves it as the current layout, makes a 256-colour
// black palette for a new document, and carries "Insert &System Colors".
#pragma once

#include "host/zyrbase/zyr_plugin_doc.h"

class CfCmdUI;
class ZorRgbPalette;

class CPaletteDoc : public CZyrPluginDoc {
  CF_DECLARE_CREATABLE(CPaletteDoc)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CPaletteDoc();
  // Frees the record.
  ~CPaletteDoc() override;

  // Storing: the record's image, 12 + 4 x count bytes; without a record the message box
  // "Error: no palette in memory!" and the save is abandoned (nothing written, the old file
  // kept). Loading: either layout; a count outside 1 to 256, or a file that ends before its
  // count's entries, gets "The palette has an invalid color format" and a
  // CfArchiveException badIndex, leaving no record. Then every view is updated.
  void Serialize(CfArchive& ar) override;
  // The base's new document, then 256 black colours. FALSE when either fails.
  BOOL OnNewDocument() override;

  // Frees the current record and installs pPalette (nullptr: none), which the document then
  // owns. The caller marks the document modified and updates the views.
  void SetPalette(ZorRgbPalette* pPalette);

  // The owned record, or nullptr. Views read it and change colours in place (SetColor).
  ZorRgbPalette* m_pPalette;

 protected:
  // Sets the record's colours, up to 256, from the screen's system palette, read through the
  // first view's window; rebuilds that view's surface and updates every view. Leaves the
  // modified flag as it was. Nothing without a record, a view or a system palette.
  void OnInsertSystemColors();
  // Enabled while there is a record and the screen has a system palette (8 bits a pixel).
  void OnUpdateInsertSystemColors(CfCmdUI* pCmdUI);
};
