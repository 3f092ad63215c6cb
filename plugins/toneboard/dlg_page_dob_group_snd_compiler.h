// CDlgPageDObGroupSndCompiler: the compiler settings page of a sound group (template 196,
// "Compiler"): tonepress and its general parameters, with Browse for the executable.
#pragma once

#include "plugins/common/zyr_compiler_page.h"

class CDlgPageDObGroupSndCompiler : public CZyrCompilerPage {
  CF_DECLARE_CREATABLE(CDlgPageDObGroupSndCompiler)

 public:
  CDlgPageDObGroupSndCompiler();
  ~CDlgPageDObGroupSndCompiler() override;
};
