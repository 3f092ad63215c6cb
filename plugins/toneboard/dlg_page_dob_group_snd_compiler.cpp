/*
 * Ties the page to CZyrCompilerPage and adds no behaviour of its own.
 */
#include "plugins/toneboard/dlg_page_dob_group_snd_compiler.h"

CF_IMPLEMENT_CREATABLE(CDlgPageDObGroupSndCompiler, CZyrCompilerPage)

CDlgPageDObGroupSndCompiler::CDlgPageDObGroupSndCompiler() = default;

CDlgPageDObGroupSndCompiler::~CDlgPageDObGroupSndCompiler() = default;
