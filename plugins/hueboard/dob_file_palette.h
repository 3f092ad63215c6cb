// CDObFilePalette: a palette file of the project: the type answers of palette files, a new
// palette file with the default palette, and the compile into a linkable resource.
#pragma once

#include "host/zyrbase/dob_file.h"
#include "plugins/hueboard/core/palette_command.h"

// The palette type's name (kPaletteTypeName, from the core), default extension and
// file-dialog filter, as registered.
extern const char kPaletteFileExtension[];
extern const char kPaletteFileFilter[];

class CDObFilePalette : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFilePalette)

 public:
  CDObFilePalette();
  ~CDObFilePalette() override;

  // After the base compile: the target "<target>.bin" through the group's compiler (the
  // palette command line, the error file "<target>.err"), or, when the group's compiler is
  // empty, a copy of the source with the link header; then registered with the root.
  // Returns 0 when compiled or up to date (target newer than source, no RebuildAll: no
  // message, no compiler run), 1 on failure, the target it made removed and nothing
  // registered.
  enumOK Compile(CCompileInfo* pInfo) override;
  // "Palette", "pal", the palette file filter, and "ID_PAL_" for the default ID names.
  CfString GetFileTypeName() const override;
  CfString GetFileExtension() const override;
  CfString GetFileFilter() const override;
  CfString GetIDNameStub() const override;
  // Writes the source file anew (replacing one that exists): the "CMAP" header, version 1,
  // 256 black entries, 1036 bytes. Returns 0; 1 when there is no source name, or after the
  // message box "The file cannot be opened: %s" or "Cannot create palette file: %s" with the
  // system's text.
  enumOK CreateDefaultFile() override;
};
