// CZyrPluginFrameWnd: the child frame in which the host shows a plug-in's editor, the base of
// the plug-ins' editor frames. It gives every editor window the same creation style, whatever
// style its template asks for:
//
//   WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN
//
// a child of the host's MDI client with caption, system menu, sizing border and the minimise
// and maximise boxes, hidden until the template shows it; the frame never paints over its
// toolbar and view (a render view paints its whole client area itself).
#pragma once

#include "host/zyrbase/zyrbase_api.h"
#include "platform/afx/cf_mdi_child_wnd.h"

// The creation style of every plug-in editor frame.
constexpr DWORD kZyrPluginFrameStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

class ZYRBASE_API CZyrPluginFrameWnd : public CfMDIChildWnd {
  CF_DECLARE_CREATABLE(CZyrPluginFrameWnd)

 public:
  // Replaces the style of cs by kZyrPluginFrameStyle. Returns TRUE; FALSE when the base
  // refuses the window.
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
};
