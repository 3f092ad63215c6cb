// Message maps: static tables that send a window message, or a command with its notification
// code and control ID, to a member function of the class. A class declares its map with
// CF_DECLARE_MESSAGE_MAP() and defines it in its .cpp:
//
//   CF_BEGIN_MESSAGE_MAP(CDlgPageDObGroupSndCompiler, CZyrPluginPage)
//     CF_ON_BN_CLICKED(1083, OnBrowse)
//   CF_END_MESSAGE_MAP()
//
// A map is searched from the class's own entries to its bases'; the first match handles.
#pragma once

#include "platform/afx/cf_api.h"

class CfCmdTarget;

// How a handler is called.
enum CfHandlerSignature : int {
  CfSig_end = 0,  // ends the table
  CfSig_vv,       // void Handler(): commands and control notifications
  CfSig_lwl,      // LRESULT Handler(WPARAM, LPARAM): any window message
};

typedef void (CfCmdTarget::*CfHandler)();
typedef LRESULT (CfCmdTarget::*CfMessageHandler)(WPARAM, LPARAM);

struct CfMessageMapEntry {
  UINT nMessage;  // WM_COMMAND for commands and control notifications
  UINT nCode;     // notification code of WM_COMMAND (0 for menus, accelerators, BN_CLICKED)
  UINT nID;       // first control or command ID
  UINT nLastID;   // last control or command ID of the range
  int nSig;       // CfHandlerSignature: which of the handlers below is set
  CfHandler pfn;                  // CfSig_vv
  CfMessageHandler pfnMessage;    // CfSig_lwl
};

struct CfMessageMap {
  const CfMessageMap* (*pfnGetBaseMap)();  // nullptr for the root map
  const CfMessageMapEntry* lpEntries;      // ends with an entry of CfSig_end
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
  {0, 0, 0, 0, CfSig_end, nullptr, nullptr}};                                 \
  static const CfMessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                                \
  }

#define CF_ON_COMMAND_RANGE(firstID, lastID, memberFxn)                                   \
  {WM_COMMAND, 0, static_cast<UINT>(firstID), static_cast<UINT>(lastID), CfSig_vv,        \
   static_cast<CfHandler>(static_cast<void (ThisClass::*)()>(&ThisClass::memberFxn)), nullptr},

#define CF_ON_COMMAND(id, memberFxn) CF_ON_COMMAND_RANGE(id, id, memberFxn)

#define CF_ON_CONTROL(code, id, memberFxn)                                                \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),     \
   CfSig_vv,                                                                              \
   static_cast<CfHandler>(static_cast<void (ThisClass::*)()>(&ThisClass::memberFxn)), nullptr},

#define CF_ON_BN_CLICKED(id, memberFxn) CF_ON_CONTROL(BN_CLICKED, id, memberFxn)
#define CF_ON_EN_CHANGE(id, memberFxn) CF_ON_CONTROL(EN_CHANGE, id, memberFxn)

#define CF_ON_MESSAGE(message, memberFxn)                                                 \
  {static_cast<UINT>(message), 0, 0, 0, CfSig_lwl, nullptr,                               \
   static_cast<CfMessageHandler>(                                                         \
       static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn))},
