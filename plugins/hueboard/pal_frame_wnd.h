// CPalFrameWnd: the child frame in which the host shows an open palette: the palette view
// and, above it, a dockable toolbar with Save, the host's Compile and Link and Launch Server,
// and the palette's Interpolate and Insert System Colors. The buttons show their commands'
// tool tips, and the status bar their prompts while the pointer is over them.
#pragma once

#include "host/zyrbase/zyr_plugin_frame_wnd.h"
#include "platform/afx/cf_tool_bar.h"

class CPalFrameWnd : public CZyrPluginFrameWnd {
  CF_DECLARE_CREATABLE(CPalFrameWnd)
  CF_DECLARE_MESSAGE_MAP()

 public:
  ~CPalFrameWnd() override;

  // Makes the view of pContext (the base's OnCreateClient, whose answer is not used), then,
  // with the plug-in's own module as resource source, the toolbar: bitmap IDR_PALETTE_TOOLBAR
  // and the eight positions, docked at the top, with tool tips and fly-by prompts. The
  // previous resource source is restored in every case. Returns TRUE; FALSE, which refuses
  // the frame, when the toolbar cannot be created, its bitmap loaded or its buttons set.
  BOOL OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext) override;

  CfToolBar m_wndToolBar;
};
