// CZyrCompilerGroup: what the resource groups of both plug-ins share: the compiler that turns
// the group's files into linkable resources, kept in the host application's profile, and the
// group's pages in its property sheet (About and Compiler). Each plug-in derives its group
// class from it (CDObGroupSound, CDObGroupPalette) and gives the values that differ. Its class
// record, between theirs and CDObGroup's, cannot create objects; the compile finds a file's
// group settings through it (IsKindOf), never by an unchecked cast.
#pragma once

#include "host/zyrbase/dob_group.h"
#include "platform/afx/cf_class_record.h"
#include "platform/afx/cf_string.h"

// The values of one group class; static data of the plug-in.
struct ZyrCompilerGroupValues {
  const char* lpszSection;             // profile section, e.g. "SoundPlugin"
  const char* lpszDefaultExe;          // when the profile has no key "CompilerExe"
  const CfClassRecord* pAboutPage;     // the About page class: a CZyrPluginPage
  const CfClassRecord* pCompilerPage;  // the compiler settings page class: a CZyrCompilerPage
};

class CZyrCompilerGroup : public CDObGroup {
  CF_DECLARE_CLASS(CZyrCompilerGroup)

 public:
  // WriteCompilerSettings: every group of the type starts from what the last one destroyed
  // wrote.
  ~CZyrCompilerGroup() override;

  // Writes both settings to the group's profile section (keys "CompilerExe" and
  // "CompilerArgs"). Returns true; false, after saying so in the host's messages, when that
  // fails.
  bool WriteCompilerSettings() const;

  // After the base's pages: a new About page, then a new compiler settings page holding this
  // group's two settings.
  void EditPropertiesAddPage(CfPropertySheet* pSheet) override;
  // After the base's removal: removes and destroys every page of the sheet that is (or
  // derives from) one of this plug-in's two page classes, searching again from the first
  // page after each; a compiler settings page hands its two settings to the group first when
  // bOK is non-zero.
  void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) override;

  // The group's profile section, e.g. "SoundPlugin".
  const char* ProfileSection() const { return m_pValues->lpszSection; }

  CfString m_strCompilerExe;   // the compiler executable; "" means no compiler
  CfString m_strCompilerArgs;  // general parameters of every compiler command line

 protected:
  // Reads both settings from the profile section of `values`: the executable defaults to
  // values.lpszDefaultExe, the parameters to "-quiet", each only when its key is missing.
  explicit CZyrCompilerGroup(const ZyrCompilerGroupValues& values);

 private:
  const ZyrCompilerGroupValues* m_pValues;  // static data of the plug-in
};
