/*
 * The constructor and destructor are defaulted, leaving the page's behaviour to CZyrCompilerPage.
 */
#include "plugins/hueboard/dlg_page_dob_group_pal_compiler.h"

CF_IMPLEMENT_CREATABLE(CDlgPageDObGroupPalCompiler, CZyrCompilerPage)

CDlgPageDObGroupPalCompiler::CDlgPageDObGroupPalCompiler() = default;

CDlgPageDObGroupPalCompiler::~CDlgPageDObGroupPalCompiler() = default;
