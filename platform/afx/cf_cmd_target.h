// CfCmdTarget: an object with a message map that commands can be routed to.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_message_map.h"
#include "platform/afx/cf_object.h"

// Notification code that OnCmdMsg receives for a command (menu, accelerator, BN_CLICKED).
constexpr int kCfCommand = 0;

class CF_API CfCmdTarget : public CfObject {
  CF_DECLARE_CLASS(CfCmdTarget)

 public:
  // The class's message map.
  virtual const CfMessageMap* GetMessageMap() const;
  // Calls the handler that the message map has for command nID with notification code nCode.
  // Returns TRUE when a handler was found (and called), FALSE otherwise. pExtra is reserved
  // for the routing of derived classes.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);

 protected:
  static const CfMessageMap* GetThisMessageMap();
  // The first entry of this object's maps, own map first, for nMessage (and, for WM_COMMAND,
  // code nCode and an ID range holding nID); nullptr when no map has one.
  const CfMessageMapEntry* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};
