// CDObGroupSound: the sound group of a project: its compiler (by default "tonepress.exe" with
// "-quiet") in the profile section "SoundPlugin", and its About and Compiler pages.
#pragma once

#include "plugins/common/zyr_compiler_group.h"

class CDObGroupSound : public CZyrCompilerGroup {
  CF_DECLARE_CREATABLE(CDObGroupSound)

 public:
  CDObGroupSound();
  ~CDObGroupSound() override;
};
