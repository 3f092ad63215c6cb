/*
 * Lets the base class prepare the window first, then overwrites its style outright.
 */
#include "host/zyrbase/zyr_plugin_frame_wnd.h"

CF_IMPLEMENT_CREATABLE(CZyrPluginFrameWnd, CfMDIChildWnd)

BOOL CZyrPluginFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!CfMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  cs.style = static_cast<LONG>(kZyrPluginFrameStyle);
  return TRUE;
}
