// HueBoard.zyr, the palette plug-in: its registration, through its one export.
#include "plugins/common/zyr_plugin_entry.h"
#include "plugins/hueboard/dob_file_palette.h"
#include "plugins/hueboard/dob_group_palette.h"
#include "plugins/hueboard/pal_frame_wnd.h"
#include "plugins/hueboard/palette_doc.h"
#include "plugins/hueboard/palette_view.h"
#include "resource.h"

namespace {

// The palette type, edited in the palette editor: the host opens its files through a
// document template of menu and template string IDR_PALETTE and the three editor classes.
const ZyrPluginInfo kHueBoard = {
    kPaletteTypeName,            // TypeName
    CF_CLASS(CDObFilePalette),   // FileClass
    nullptr,                     // InfoClass: palettes have no settings of their own
    CF_CLASS(CDObGroupPalette),  // GroupClass
    kPaletteFileExtension,       // FileExtension
    kPaletteFileFilter,          // FileFilter
    IDR_PALETTE,                 // DocTemplateID
    CF_CLASS(CPaletteDoc),       // DocClass
    CF_CLASS(CPalFrameWnd),      // FrameClass
    CF_CLASS(CPaletteView),      // ViewClass
};

}  // namespace

// Joins the plug-in to the host's class library and fills the host's registration record.
ZYR_PLUGIN_EXPORT void ZyrInitPluginInternal(ZyrPluginInfo* pInfo) {
  ZyrRegisterPlugin(pInfo, kHueBoard);
}
