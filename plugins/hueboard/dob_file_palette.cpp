#include "plugins/hueboard/dob_file_palette.h"

CF_IMPLEMENT_CREATABLE(CDObFilePalette, CDObFile)

const char kPaletteTypeName[] = "Palette";
const char kPaletteFileExtension[] = "pal";
const char kPaletteFileFilter[] = "Color palette files (*.pal)|*.pal|All files (*.*)|*.*||";

CDObFilePalette::CDObFilePalette() = default;

CDObFilePalette::~CDObFilePalette() = default;

CfString CDObFilePalette::GetFileTypeName() const { return kPaletteTypeName; }

CfString CDObFilePalette::GetFileExtension() const { return kPaletteFileExtension; }

CfString CDObFilePalette::GetFileFilter() const { return kPaletteFileFilter; }

CfString CDObFilePalette::GetIDNameStub() const { return "ID_PAL_"; }
