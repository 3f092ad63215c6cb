// CfCmdTarget: an object with a message map that commands can be routed to.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_message_map.h"
#include "platform/afx/cf_object.h"

class CF_API CfCmdTarget : public CfObject {
  CF_DECLARE_CLASS(CfCmdTarget)

 public:
  // The class's message map.
  virtual const CfMessageMap* GetMessageMap() const;
  // Offers command nID with notification code nCode to the message map; derived classes
  // route it on to other targets (a view to its document, a frame to its active view, ...).
  //   nCode kCfCommand, pExtra nullptr: calls the command's handler.
  //   nCode kCfCommand, pExtra not nullptr: only asks whether a handler exists; calls none.
  //   nCode kCfUpdateCommandUI: calls the update handler with the CfCmdUI that pExtra is.
  //   any other code: calls the handler of that control notification.
  // Returns TRUE when a handler was found (and, but for a question, called); FALSE otherwise.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);

 protected:
  static const CfMessageMap* GetThisMessageMap();
  // The first entry of this object's maps, own map first, for nMessage (and, for WM_COMMAND
  // and WM_NOTIFY, code nCode and an ID range holding nID); nullptr when no map has one.
  const CfMessageMapEntry* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};
