// CDlgPageDObGroupPalCompiler: the compiler settings page of a palette group (template 196,
// "Compiler"): the palette compiler and its general parameters, with Browse for the
// executable as on the sound group's page.
#pragma once

#include "plugins/common/zyr_compiler_page.h"

class CDlgPageDObGroupPalCompiler : public CZyrCompilerPage {
  CF_DECLARE_CREATABLE(CDlgPageDObGroupPalCompiler)

 public:
  CDlgPageDObGroupPalCompiler();
  ~CDlgPageDObGroupPalCompiler() override;
};
