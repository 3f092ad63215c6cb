// CDObGroupPalette: the palette group of a project: its compiler (by default "huepress.exe"
// with "-quiet") in the profile section "PalettePlugin", and its About and Compiler pages.
#pragma once

#include "plugins/common/zyr_compiler_group.h"

class CDObGroupPalette : public CZyrCompilerGroup {
  CF_DECLARE_CREATABLE(CDObGroupPalette)

 public:
  CDObGroupPalette();
  ~CDObGroupPalette() override;
};
