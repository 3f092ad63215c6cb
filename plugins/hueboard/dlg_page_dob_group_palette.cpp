/*
 * Builds the page on the IDD_DOBGROUP_ABOUT template; the remaining behaviour is left to
 * CZyrPluginPage.
 */
#include "plugins/hueboard/dlg_page_dob_group_palette.h"

#include "plugins/hueboard/resource.h"

CF_IMPLEMENT_CREATABLE(CDlgPageDObGroupPalette, CZyrPluginPage)

CDlgPageDObGroupPalette::CDlgPageDObGroupPalette() : CZyrPluginPage(IDD_DOBGROUP_ABOUT) {}

CDlgPageDObGroupPalette::~CDlgPageDObGroupPalette() = default;
