// CZyrCompilerPage: what the compiler settings pages of both plug-ins share (template 196,
// "Compiler"): the executable and the general parameters of a group's compiler, and the
// Browse button that picks the executable in the file dialog. Each plug-in derives its own
// page class from it (CDlgPageDObGroupSndCompiler, CDlgPageDObGroupPalCompiler); its class
// record, between theirs and CZyrPluginPage's, cannot create objects.
#pragma once

#include "platform/afx/cf_button.h"
#include "platform/afx/cf_string.h"
#include "plugins/common/zyr_plugin_page.h"

class CZyrCompilerPage : public CZyrPluginPage {
  CF_DECLARE_CLASS(CZyrCompilerPage)

 public:
  ~CZyrCompilerPage() override;

  CfButton m_wndBrowse;        // bound to control 1083
  CfString m_strCompilerExe;   // control 1082; empty at construction
  CfString m_strCompilerArgs;  // control 1089; empty at construction

 protected:
  CZyrCompilerPage();

  // Binds 1083 to the browse button, then exchanges 1082 with the executable and 1089 with
  // the general parameters.
  void DoDataExchange(CfDataExchange* pDX) override;
  // Button 1083: the file dialog for the executable ("exe", program files), starting at the
  // path in control 1082; when a file is picked, its path is in m_strCompilerExe and in
  // control 1082, and control 1089 keeps what was typed into it.
  void OnBrowse();

  CF_DECLARE_MESSAGE_MAP()
};
