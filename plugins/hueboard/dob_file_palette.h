// CDObFilePalette: a palette file of the project and the type answers of palette files.
// Compiling and making a new palette file are still the base's.
#pragma once

#include "host/zyrbase/dob_file.h"

// The palette type's name, default extension and file-dialog filter, as registered.
extern const char kPaletteTypeName[];
extern const char kPaletteFileExtension[];
extern const char kPaletteFileFilter[];

class CDObFilePalette : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFilePalette)

 public:
  CDObFilePalette();
  ~CDObFilePalette() override;

  // "Palette", "pal", the palette file filter, and "ID_PAL_" for the default ID names.
  CfString GetFileTypeName() const override;
  CfString GetFileExtension() const override;
  CfString GetFileFilter() const override;
  CfString GetIDNameStub() const override;
};
