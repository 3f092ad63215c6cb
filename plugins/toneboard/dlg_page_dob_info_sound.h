// CDlgPageDObInfoSound: the sound settings page of a tree object (template 198, "Sound"):
// for each setting the object's own value, which the user edits, and its effective value,
// shown disabled. Integers only: another text keeps the page open.
#pragma once

#include "plugins/common/zyr_plugin_page.h"

class CDlgPageDObInfoSound : public CZyrPluginPage {
  CF_DECLARE_CREATABLE(CDlgPageDObInfoSound)

 public:
  CDlgPageDObInfoSound();
  ~CDlgPageDObInfoSound() override;

  // Own values; -1 means not set. All 0 at construction.
  int m_nCompressionRate = 0;
  int m_nStreamLimit = 0;
  int m_nAudibilityLimit = 0;
  int m_nFadeOutTime = 0;
  // Effective values, as the owner's settings were when the page was filled.
  int m_nEffectiveCompressionRate = 0;
  int m_nEffectiveStreamLimit = 0;
  int m_nEffectiveAudibilityLimit = 0;
  int m_nEffectiveFadeOutTime = 0;

 protected:
  // Integer exchanges, own then effective: audibility level (1206, 1208), compression rate
  // (1210, 1211), fade-out time (1207, 1209), stream limit (1175, 1176).
  void DoDataExchange(CfDataExchange* pDX) override;
};
