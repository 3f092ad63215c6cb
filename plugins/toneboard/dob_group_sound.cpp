/*
 * Defines the sound group by data alone: the constructor hands one table, with the profile
 * section, the default compiler and the two page classes, to the shared compiler group, which does
 * the work.
 */
#include "plugins/toneboard/dob_group_sound.h"

#include "plugins/toneboard/core/sound_compile.h"
#include "plugins/toneboard/dlg_page_dob_group_snd_compiler.h"
#include "plugins/toneboard/dlg_page_dob_group_sound.h"

CF_IMPLEMENT_CREATABLE(CDObGroupSound, CZyrCompilerGroup)

namespace {
const ZyrCompilerGroupValues kSoundGroup = {toneboard::kSoundProfileSection,
                                            toneboard::kDefaultSoundCompiler,
                                            CF_CLASS(CDlgPageDObGroupSound),
                                            CF_CLASS(CDlgPageDObGroupSndCompiler)};
}

CDObGroupSound::CDObGroupSound() : CZyrCompilerGroup(kSoundGroup) {}

CDObGroupSound::~CDObGroupSound() = default;
