// Message maps: static tables that send a window message, a command (with its notification
// code and control ID), a command's update request or a WM_NOTIFY notification to a member
// function of the class. A class declares its map with CF_DECLARE_MESSAGE_MAP() and defines it
// in its .cpp:
//
//   CF_BEGIN_MESSAGE_MAP(CPaletteView, CZyrRenderView)
//     CF_ON_WM_LBUTTONDOWN()
//     CF_ON_COMMAND(32985, OnInterpolate)
//     CF_ON_UPDATE_COMMAND_UI(32985, OnUpdateInterpolate)
//   CF_END_MESSAGE_MAP()
//
// A map is searched from the class's own entries to its bases'; the first match handles.
// Each entry carries a small function that takes the message's wParam and lParam apart into
// the handler's arguments; the handler is named, as written, inside the class's own scope.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_geometry.h"

class CfCmdTarget;
class CfCmdUI;

// The notification code of a command (menu, accelerator, BN_CLICKED) in the map and in
// CfCmdTarget::OnCmdMsg.
constexpr int kCfCommand = 0;
// The code of a command's update request: OnCmdMsg's pExtra is the CfCmdUI to update.
constexpr int kCfUpdateCommandUI = -1;

// Calls the entry's handler on pTarget with the message's parameters; its answer is the
// message's result.
typedef LRESULT (*CfMessageCall)(CfCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct CfMessageMapEntry {
  UINT nMessage;  // WM_COMMAND for commands, notifications of WM_COMMAND and update requests
  UINT nCode;     // the notification code of WM_COMMAND or WM_NOTIFY; 0 for other messages
  UINT nID;       // first control or command ID (WM_COMMAND, WM_NOTIFY)
  UINT nLastID;   // last control or command ID of the range
  CfMessageCall pfnCall;  // nullptr ends the table
};

struct CfMessageMap {
  const CfMessageMap* (*pfnGetBaseMap)();  // nullptr for the root map
  const CfMessageMapEntry* lpEntries;      // ends with an entry without a call
};

#define CF_DECLARE_MESSAGE_MAP()                       \
 protected:                                            \
  static const CfMessageMap* GetThisMessageMap();      \
  const CfMessageMap* GetMessageMap() const override;  \
                                                       \
 public:

#define CF_BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
  const CfMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const CfMessageMap* theClass::GetThisMessageMap() {                               \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const CfMessageMapEntry entries[] = {

#define CF_END_MESSAGE_MAP()                                                  \
  {0, 0, 0, 0, nullptr}};                                                     \
  static const CfMessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                                \
  }

// An entry for nMessage (with code and ID range) whose call runs the statements `call` with
// the target as `self` (of the map's class) and the message's parameters as wParam and lParam;
// they end in returning the message's result.
#define CF_MAP_ENTRY_(nMessage, nCode, firstID, lastID, call)                             \
  {static_cast<UINT>(nMessage), static_cast<UINT>(nCode), static_cast<UINT>(firstID),     \
   static_cast<UINT>(lastID),                                                             \
   [](CfCmdTarget* pTarget, [[maybe_unused]] WPARAM wParam,                               \
      [[maybe_unused]] LPARAM lParam) -> LRESULT {                                        \
     [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(pTarget);                 \
     call;                                                                                \
   }},

// Commands: void memberFxn().
#define CF_ON_COMMAND_RANGE(firstID, lastID, memberFxn) \
  CF_MAP_ENTRY_(WM_COMMAND, kCfCommand, firstID, lastID, self->memberFxn(); return 0)
#define CF_ON_COMMAND(id, memberFxn) CF_ON_COMMAND_RANGE(id, id, memberFxn)

// Update requests of commands: void memberFxn(CfCmdUI* pCmdUI).
#define CF_ON_UPDATE_COMMAND_UI_RANGE(firstID, lastID, memberFxn)          \
  CF_MAP_ENTRY_(WM_COMMAND, kCfUpdateCommandUI, firstID, lastID,          \
                self->memberFxn(reinterpret_cast<CfCmdUI*>(lParam)); return 0)
#define CF_ON_UPDATE_COMMAND_UI(id, memberFxn) CF_ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)

// Notifications of WM_COMMAND from control id: void memberFxn().
#define CF_ON_CONTROL(code, id, memberFxn) \
  CF_MAP_ENTRY_(WM_COMMAND, code, id, id, self->memberFxn(); return 0)
#define CF_ON_BN_CLICKED(id, memberFxn) CF_ON_CONTROL(BN_CLICKED, id, memberFxn)
#define CF_ON_EN_CHANGE(id, memberFxn) CF_ON_CONTROL(EN_CHANGE, id, memberFxn)

// WM_NOTIFY with this code from control id: void memberFxn(NMHDR* pNotify, LRESULT* pResult);
// *pResult, 0 unless the handler sets it, is the message's result.
#define CF_ON_NOTIFY_RANGE(code, firstID, lastID, memberFxn)                       \
  CF_MAP_ENTRY_(WM_NOTIFY, code, firstID, lastID, LRESULT lResult = 0;            \
                self->memberFxn(reinterpret_cast<NMHDR*>(lParam), &lResult);      \
                return lResult)
#define CF_ON_NOTIFY(code, id, memberFxn) CF_ON_NOTIFY_RANGE(code, id, id, memberFxn)

// Any message: LRESULT memberFxn(WPARAM, LPARAM), its answer the message's result.
#define CF_ON_MESSAGE(message, memberFxn) \
  CF_MAP_ENTRY_(message, 0, 0, 0, return self->memberFxn(wParam, lParam))

// Typed messages, each to the handler of the usual name:
// void OnPaint(); void OnDestroy().
#define CF_ON_WM_PAINT() CF_MAP_ENTRY_(WM_PAINT, 0, 0, 0, self->OnPaint(); return 0)
#define CF_ON_WM_DESTROY() CF_MAP_ENTRY_(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return 0)
// int OnCreate(CREATESTRUCTA*): 0 to go on, -1 to refuse the window.
#define CF_ON_WM_CREATE()         \
  CF_MAP_ENTRY_(WM_CREATE, 0, 0, 0, \
                return self->OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam)))
// BOOL OnEraseBkgnd(HDC): TRUE when the background is erased (or needs no erasing).
#define CF_ON_WM_ERASEBKGND()         \
  CF_MAP_ENTRY_(WM_ERASEBKGND, 0, 0, 0, \
                return self->OnEraseBkgnd(reinterpret_cast<HDC>(wParam)))
// void OnTimer(UINT_PTR nIDEvent).
#define CF_ON_WM_TIMER() CF_MAP_ENTRY_(WM_TIMER, 0, 0, 0, self->OnTimer(wParam); return 0)
// void OnSize(UINT nType, int cx, int cy): the new client size.
#define CF_ON_WM_SIZE()                                                                  \
  CF_MAP_ENTRY_(WM_SIZE, 0, 0, 0,                                                       \
                self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));  \
                return 0)
// void OnContextMenu(HWND hWnd, CfPoint point): the window clicked, the point in screen
// coordinates ((-1, -1) from the keyboard).
#define CF_ON_WM_CONTEXTMENU()                                                           \
  CF_MAP_ENTRY_(WM_CONTEXTMENU, 0, 0, 0,                                                \
                self->OnContextMenu(reinterpret_cast<HWND>(wParam),                     \
                                    CfPoint::FromLParam(lParam));                       \
                return 0)
// Mouse messages: void OnXxx(UINT nFlags, CfPoint point): the keys and buttons held (MK_...),
// the point in client coordinates.
#define CF_MOUSE_ENTRY_(message, memberFxn)                                               \
  CF_MAP_ENTRY_(message, 0, 0, 0,                                                        \
                self->memberFxn(static_cast<UINT>(wParam), CfPoint::FromLParam(lParam)); \
                return 0)
#define CF_ON_WM_MOUSEMOVE() CF_MOUSE_ENTRY_(WM_MOUSEMOVE, OnMouseMove)
#define CF_ON_WM_LBUTTONDOWN() CF_MOUSE_ENTRY_(WM_LBUTTONDOWN, OnLButtonDown)
#define CF_ON_WM_LBUTTONUP() CF_MOUSE_ENTRY_(WM_LBUTTONUP, OnLButtonUp)
#define CF_ON_WM_LBUTTONDBLCLK() CF_MOUSE_ENTRY_(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define CF_ON_WM_RBUTTONDOWN() CF_MOUSE_ENTRY_(WM_RBUTTONDOWN, OnRButtonDown)
#define CF_ON_WM_RBUTTONUP() CF_MOUSE_ENTRY_(WM_RBUTTONUP, OnRButtonUp)
