/*
 * Builds the page on the IDD_DOBGROUP_ABOUT template and leaves the rest to CZyrPluginPage.
 */
#include "plugins/toneboard/dlg_page_dob_group_sound.h"

#include "plugins/toneboard/resource.h"

CF_IMPLEMENT_CREATABLE(CDlgPageDObGroupSound, CZyrPluginPage)

CDlgPageDObGroupSound::CDlgPageDObGroupSound() : CZyrPluginPage(IDD_DOBGROUP_ABOUT) {}

CDlgPageDObGroupSound::~CDlgPageDObGroupSound() = default;
