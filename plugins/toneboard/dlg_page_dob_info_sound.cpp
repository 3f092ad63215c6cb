/*
 * Connects the sound settings page's controls with its integer members. The page neither computes
 * nor checks values: whoever opens it fills the own and effective members, and DoDataExchange
 * pairs each with its control.
 */
#include "plugins/toneboard/dlg_page_dob_info_sound.h"

#include "platform/afx/cf_exchange.h"
#include "plugins/toneboard/resource.h"

CF_IMPLEMENT_CREATABLE(CDlgPageDObInfoSound, CZyrPluginPage)

CDlgPageDObInfoSound::CDlgPageDObInfoSound() : CZyrPluginPage(IDD_DOBINFO_SOUND) {}

CDlgPageDObInfoSound::~CDlgPageDObInfoSound() = default;

// Each setting takes two calls, own before effective, and a new setting needs both. The base class
// exchanges its data first.
void CDlgPageDObInfoSound::DoDataExchange(CfDataExchange* pDX) {
  CZyrPluginPage::DoDataExchange(pDX);
  CfExchangeInt(pDX, IDC_OWN_AUDIBILITY_LIMIT, m_nAudibilityLimit);
  CfExchangeInt(pDX, IDC_EFFECTIVE_AUDIBILITY_LIMIT, m_nEffectiveAudibilityLimit);
  CfExchangeInt(pDX, IDC_OWN_COMPRESSION_RATE, m_nCompressionRate);
  CfExchangeInt(pDX, IDC_EFFECTIVE_COMPRESSION_RATE, m_nEffectiveCompressionRate);
  CfExchangeInt(pDX, IDC_OWN_FADE_OUT_TIME, m_nFadeOutTime);
  CfExchangeInt(pDX, IDC_EFFECTIVE_FADE_OUT_TIME, m_nEffectiveFadeOutTime);
  CfExchangeInt(pDX, IDC_OWN_STREAM_LIMIT, m_nStreamLimit);
  CfExchangeInt(pDX, IDC_EFFECTIVE_STREAM_LIMIT, m_nEffectiveStreamLimit);
}
