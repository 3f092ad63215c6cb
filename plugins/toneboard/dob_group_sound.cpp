#include "plugins/toneboard/dob_group_sound.h"

#include "plugins/toneboard/dlg_page_dob_group_snd_compiler.h"
#include "plugins/toneboard/dlg_page_dob_group_sound.h"

CF_IMPLEMENT_CREATABLE(CDObGroupSound, CDObGroup)

namespace {
const ZyrCompilerGroupValues kSoundGroup = {"SoundPlugin", "tonepress.exe",
                                            CF_CLASS(CDlgPageDObGroupSound),
                                            CF_CLASS(CDlgPageDObGroupSndCompiler)};
}

CDObGroupSound::CDObGroupSound() : CZyrCompilerGroup(kSoundGroup) {}

CDObGroupSound::~CDObGroupSound() = default;
