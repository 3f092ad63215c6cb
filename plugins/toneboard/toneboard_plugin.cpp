// ToneBoard.zyr, the sound plug-in: its registration, through its one export.
#include "plugins/common/zyr_plugin_entry.h"
#include "plugins/toneboard/dob_file_sound.h"
#include "plugins/toneboard/dob_group_sound.h"
#include "plugins/toneboard/dob_info_sound.h"

namespace {

const ZyrPluginInfo kToneBoard = {
    kSoundTypeName,            // TypeName
    CF_CLASS(CDObFileSound),   // FileClass
    CF_CLASS(CDObInfoSound),   // InfoClass
    CF_CLASS(CDObGroupSound),  // GroupClass
    kSoundFileExtension,       // FileExtension
    kSoundFileFilter,          // FileFilter
    0,                         // DocTemplateID: sounds have no editor of their own
    nullptr,                   // DocClass
    nullptr,                   // FrameClass
    nullptr,                   // ViewClass
};

}  // namespace

// Joins the plug-in to the host's class library and fills the host's registration record.
ZYR_PLUGIN_EXPORT void ZyrInitPluginInternal(ZyrPluginInfo* pInfo) {
  ZyrRegisterPlugin(pInfo, kToneBoard);
}
