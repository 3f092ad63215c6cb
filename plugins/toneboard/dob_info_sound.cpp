/*
 * Keeps four sound settings for a tree object and works out the values in force by inheritance.
 * The own values are plain members that move together as one SoundSettings to and from the archive
 * and between objects, and through a property page to the user. For the values in force, the
 * object and its ancestors are wrapped in nodes that the core's walk climbs from child to parent.
 * The result is worked out on each request and not kept in the object.
 */
#include "plugins/toneboard/dob_info_sound.h"

#include <memory>

#include "host/zyrbase/archive_buffer.h"
#include "host/zyrbase/dob.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_property_sheet.h"
#include "plugins/toneboard/dlg_page_dob_info_sound.h"

CF_IMPLEMENT_CREATABLE(CDObInfoSound, CDObInfo)

namespace {

// A tree object as the settings walk sees it: its parent, and its info object's type name and
// own sound settings. Parents are wrapped as the walk reaches them.
class CSettingsNode : public toneboard::SettingsTreeNode {
 public:
  explicit CSettingsNode(const CDOb* pObject) : m_pObject(pObject) {
    // GetInfoTypeName returns its string by value, so the node keeps a copy; InfoTypeName hands
    // out a pointer into it that lasts as long as the node.
    if (m_pObject->m_pInfo != nullptr) m_strInfoType = m_pObject->m_pInfo->GetInfoTypeName();
  }

  // Each node owns the one above it, made at the first call and reused, so the returned pointer
  // stays good while this node lives. Null at the root ends the climb.
  const SettingsTreeNode* Parent() const override {
    if (m_pObject->m_pParent == nullptr) return nullptr;
    if (!m_pParent) m_pParent = std::make_unique<CSettingsNode>(m_pObject->m_pParent);
    return m_pParent.get();
  }

  const char* InfoTypeName() const override {
    return m_pObject->m_pInfo != nullptr ? m_strInfoType.GetString() : nullptr;
  }

  // Settings of another class that answers the same type name cannot be read: none set.
  toneboard::SoundSettings OwnSettings() const override {
    const CDObInfo* pInfo = m_pObject->m_pInfo;
    if (pInfo == nullptr || !pInfo->IsKindOf(CF_CLASS(CDObInfoSound))) return {};
    return static_cast<const CDObInfoSound*>(pInfo)->GetOwnSettings();
  }

 private:
  const CDOb* m_pObject;
  CfString m_strInfoType;
  mutable std::unique_ptr<CSettingsNode> m_pParent;
};

}  // namespace

CDObInfoSound::CDObInfoSound() = default;

CDObInfoSound::~CDObInfoSound() = default;

toneboard::SoundSettings CDObInfoSound::GetOwnSettings() const {
  toneboard::SoundSettings settings;
  settings.compression_rate = m_nCompressionRate;
  settings.stream_limit = m_nStreamLimit;
  settings.audibility_limit = m_nAudibilityLimit;
  settings.fade_out_time = m_nFadeOutTime;
  return settings;
}

void CDObInfoSound::SetOwnSettings(const toneboard::SoundSettings& settings) {
  m_nCompressionRate = settings.compression_rate;
  m_nStreamLimit = settings.stream_limit;
  m_nAudibilityLimit = settings.audibility_limit;
  m_nFadeOutTime = settings.fade_out_time;
}

toneboard::SoundSettings CDObInfoSound::EffectiveSettings(const CDOb* pOwner) const {
  if (pOwner == nullptr) return GetOwnSettings();
  // The temporary node lives to the end of the statement, long enough for the walk. Own {4, -1,
  // -1, -1} under a parent with {-1, 100, 10, -1} gives {4, 100, 10, -1}.
  return toneboard::EffectiveSettings(GetOwnSettings(), GetInfoTypeName().GetString(),
                                      CSettingsNode(pOwner));
}

int CDObInfoSound::GetCompressionRate(const CDOb* pOwner) const {
  return EffectiveSettings(pOwner).compression_rate;
}

int CDObInfoSound::GetStreamLimit(const CDOb* pOwner) const {
  return EffectiveSettings(pOwner).stream_limit;
}

int CDObInfoSound::GetAudibilityLimit(const CDOb* pOwner) const {
  return EffectiveSettings(pOwner).audibility_limit;
}

int CDObInfoSound::GetFadeOutTime(const CDOb* pOwner) const {
  return EffectiveSettings(pOwner).fade_out_time;
}

CfString CDObInfoSound::GetInfoTypeName() const { return toneboard::kSoundInfoTypeName; }

void CDObInfoSound::SerializeInfo(CArchiveBuffer& ar) {
  CDObInfo::SerializeInfo(ar);
  if (ar.IsStoring()) {
    if (!toneboard::StoreSoundSettings(GetOwnSettings(), &ar.Buffer())) {
      ZyrAppendMessage("Error: the sound settings could not be stored in the project.\n");
    }
    return;
  }
  // Loading goes into a copy that is taken over only on success, so an incomplete archive leaves
  // the members as they were.
  toneboard::SoundSettings settings = GetOwnSettings();
  if (!toneboard::LoadSoundSettings(&ar.Buffer(), &settings)) {
    // The host refuses the project at the Info line: a save would drop the line.
    ar.Fail("incomplete sound settings (CompressionRate, AudibilityLimit, FadeOutTime, "
            "StreamLimit)");
    return;
  }
  SetOwnSettings(settings);
}

enumOK CDObInfoSound::CopyFrom(const CDObInfo* pOther) {
  // Own values are copied, not effective ones, so what is unset goes on inheriting from the new
  // place in the tree. Null or another class skips the copy and still reaches the base.
  if (pOther != nullptr && pOther->IsKindOf(CF_CLASS(CDObInfoSound))) {
    SetOwnSettings(static_cast<const CDObInfoSound*>(pOther)->GetOwnSettings());
  }
  return CDObInfo::CopyFrom(pOther);
}

void CDObInfoSound::EditPropertiesAddPage(CfPropertySheet* pSheet, CDOb* pOwner) {
  CDObInfo::EditPropertiesAddPage(pSheet, pOwner);
  CDlgPageDObInfoSound* pPage = new CDlgPageDObInfoSound;
  pPage->m_nCompressionRate = m_nCompressionRate;
  pPage->m_nStreamLimit = m_nStreamLimit;
  pPage->m_nAudibilityLimit = m_nAudibilityLimit;
  pPage->m_nFadeOutTime = m_nFadeOutTime;
  // Worked out once, when the page is made, and for display only: EditPropertiesRemovePage reads
  // back just the own values.
  const toneboard::SoundSettings effective = EffectiveSettings(pOwner);
  pPage->m_nEffectiveCompressionRate = effective.compression_rate;
  pPage->m_nEffectiveStreamLimit = effective.stream_limit;
  pPage->m_nEffectiveAudibilityLimit = effective.audibility_limit;
  pPage->m_nEffectiveFadeOutTime = effective.fade_out_time;
  pSheet->AddPage(pPage);
}

void CDObInfoSound::EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) {
  CDObInfo::EditPropertiesRemovePage(pSheet, bOK);
  for (int nPage = 0; nPage < pSheet->GetPageCount(); ++nPage) {
    CfPropertyPage* pPage = pSheet->GetPage(nPage);
    if (!pPage->IsKindOf(CF_CLASS(CDlgPageDObInfoSound))) continue;
    if (bOK) {
      const CDlgPageDObInfoSound* pSound = static_cast<const CDlgPageDObInfoSound*>(pPage);
      m_nCompressionRate = pSound->m_nCompressionRate;
      m_nStreamLimit = pSound->m_nStreamLimit;
      m_nAudibilityLimit = pSound->m_nAudibilityLimit;
      m_nFadeOutTime = pSound->m_nFadeOutTime;
    }
    // The sheet lets go of the page before the delete, and the values have been taken by then. The
    // return follows at once because a removal shifts the indices the loop counts on. A cancelled
    // sheet gets here too, with the members untouched.
    pSheet->RemovePage(pPage);
    delete pPage;
    return;
  }
}
