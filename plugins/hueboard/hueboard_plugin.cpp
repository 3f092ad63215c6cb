// HueBoard.zyr, the palette plug-in: its registration, through its one export.
#include "plugins/common/zyr_plugin_entry.h"
#include "plugins/hueboard/dob_file_palette.h"
#include "plugins/hueboard/dob_group_palette.h"

namespace {

// The palette editor (its document template 133 and its document, frame and view classes)
// is not built yet: until it is, the type registers no editor.
const ZyrPluginInfo kHueBoard = {
    kPaletteTypeName,            // TypeName
    CF_CLASS(CDObFilePalette),   // FileClass
    nullptr,                     // InfoClass: palettes have no settings of their own
    CF_CLASS(CDObGroupPalette),  // GroupClass
    kPaletteFileExtension,       // FileExtension
    kPaletteFileFilter,          // FileFilter
    0,                           // DocTemplateID
    nullptr,                     // DocClass
    nullptr,                     // FrameClass
    nullptr,                     // ViewClass
};

}  // namespace

// Joins the plug-in to the host's class library and fills the host's registration record.
ZYR_PLUGIN_EXPORT void ZyrInitPluginInternal(ZyrPluginInfo* pInfo) {
  ZyrRegisterPlugin(pInfo, kHueBoard);
}
