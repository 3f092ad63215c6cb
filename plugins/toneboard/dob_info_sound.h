// CDObInfoSound: the sound settings of one tree object of the sound type (info type
// "Sound"): the audio compression rate, the stream limit, the audibility level and the
// fade-out time. A value of -1 is not set and is inherited from the nearest ancestor whose
// sound settings set it. The settings travel in the project archive and are edited on the
// page CDlgPageDObInfoSound.
#pragma once

#include "host/zyrbase/dob_info.h"
#include "plugins/toneboard/core/sound_settings.h"

class CDObInfoSound : public CDObInfo {
  CF_DECLARE_CREATABLE(CDObInfoSound)

 public:
  CDObInfoSound();
  ~CDObInfoSound() override;

  // The effective values for pOwner, the tree object whose settings these are: the own value
  // when set, else the own value of the nearest ancestor of pOwner whose info object has this
  // info type name exactly and sets it; -1 when none does (or pOwner is nullptr and the own
  // value is not set).
  int GetCompressionRate(const CDOb* pOwner) const;
  int GetStreamLimit(const CDOb* pOwner) const;
  int GetAudibilityLimit(const CDOb* pOwner) const;
  int GetFadeOutTime(const CDOb* pOwner) const;

  // "Sound".
  CfString GetInfoTypeName() const override;
  // After the base: stores the four values (CompressionRate, AudibilityLimit, FadeOutTime,
  // StreamLimit) or, from an archive of version 24 or higher, loads them. A load that finds
  // them incomplete changes none of them and says so in the host's messages.
  void SerializeInfo(CArchiveBuffer& ar) override;
  // Takes the four own values of another sound settings object, then answers what the base's
  // CopyFrom answers.
  enumOK CopyFrom(const CDObInfo* pOther) override;
  // After the base's pages: a new sound settings page with the own values and the effective
  // values for pOwner.
  void EditPropertiesAddPage(CfPropertySheet* pSheet, CDOb* pOwner) override;
  // After the base's removal: the first sound settings page of the sheet hands back its own
  // values when bOK is non-zero, and is removed and destroyed.
  void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) override;

  int m_nCompressionRate = -1;  // the N of 1:N
  int m_nStreamLimit = -1;      // kilobytes
  int m_nAudibilityLimit = -1;  // percent of the maximum volume
  int m_nFadeOutTime = -1;      // milliseconds

  // The own values together.
  toneboard::SoundSettings GetOwnSettings() const;
  void SetOwnSettings(const toneboard::SoundSettings& settings);

 private:
  toneboard::SoundSettings EffectiveSettings(const CDOb* pOwner) const;
};
