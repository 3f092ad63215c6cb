// CZyrPluginDoc: the document base of the plug-ins' editors. It is the class library's
// document, opened and saved through Serialize, that also knows which object of the open
// project it belongs to, so that its views can hand that object on (drag and drop).
//
// Saving is the library's: the document is written into a new file beside the target, which
// then replaces it, so a failed save leaves the old file whole and tells the user why. A
// document that finds, while storing, that it has nothing to write calls AbandonSave after
// telling the user itself: the save then fails quietly and the old file stays as it was.
#pragma once

#include "host/zyrbase/zyrbase_api.h"
#include "platform/afx/cf_document.h"

class ZYRBASE_API CZyrPluginDoc : public CfDocument {
  CF_DECLARE_CREATABLE(CZyrPluginDoc)

 public:
  CZyrPluginDoc();

  // The ID of the project object the document belongs to; 0 when it belongs to none.
  int GetObjectID() const { return m_nObjectID; }
  // Set by the host when it opens the document for one of its project's objects.
  void SetObjectID(int nID) { m_nObjectID = nID; }

  // As the library's, except that nothing is said for a save that AbandonSave ended (the
  // document has said why).
  void ReportSaveLoadException(const char* lpszPathName, const CfArchiveException* e,
                               BOOL bSaving) override;

 protected:
  // Ends the store running in Serialize without a file being written or replaced, and
  // without a further message. Throws; does not return.
  [[noreturn]] void AbandonSave();

  int m_nObjectID;

 private:
  BOOL m_bSaveAbandoned;  // the exception being reported came from AbandonSave
};
