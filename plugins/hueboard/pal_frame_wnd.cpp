/*
 * Builds the palette's child frame: the base makes the view, then the toolbar is created, filled
 * and docked while the plug-in's module is the resource source.
 */
#include "plugins/hueboard/pal_frame_wnd.h"

#include <iterator>

#include "platform/afx/cf_resource_switch.h"
#include "plugins/common/zyr_plugin_entry.h"
#include "resource.h"

namespace {

// The toolbar's positions, left to right; the n-th command shows the n-th image.
const UINT kToolBarButtons[] = {
    kCfIdFileSave,          kCfIdSeparator, ID_HOST_COMPILE_LINK, kCfIdSeparator,
    ID_HOST_LAUNCH_SERVER,  kCfIdSeparator, ID_PALETTE_INTERPOLATE,
    ID_PALETTE_INSERT_SYSCOLORS};

}  // namespace

CF_IMPLEMENT_CREATABLE(CPalFrameWnd, CZyrPluginFrameWnd)

CF_BEGIN_MESSAGE_MAP(CPalFrameWnd, CZyrPluginFrameWnd)
CF_END_MESSAGE_MAP()

CPalFrameWnd::~CPalFrameWnd() = default;

BOOL CPalFrameWnd::OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext) {
  CZyrPluginFrameWnd::OnCreateClient(pCreate, pContext);

  // The bitmap is the plug-in's: look for it there first.
  CfResourceSwitch toPlugin(ExtensionModule.m_hModule);
  // Separators take no image: the eight positions hold five commands, so Interpolate, at the
  // seventh, shows the fourth image.
  if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | kCfBarTop, kCfIdToolBar) ||
      !m_wndToolBar.LoadBitmap(IDR_PALETTE_TOOLBAR) ||
      !m_wndToolBar.SetButtons(kToolBarButtons, static_cast<int>(std::size(kToolBarButtons)))) {
    return FALSE;
  }
  m_wndToolBar.EnableDocking(kCfBarAlignAny);
  EnableDocking(kCfBarAlignAny);
  DockControlBar(&m_wndToolBar);
  // The flags are added to the present style; set alone, they would clear the alignment the bar
  // already has.
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | kCfBarToolTips | kCfBarFlyBy);
  return TRUE;
}
