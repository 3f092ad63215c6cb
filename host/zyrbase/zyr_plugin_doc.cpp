/*
 * Lets a document end its own save quietly: AbandonSave sets a flag and throws, and the report of
 * that exception uses up the flag.
 */
#include "host/zyrbase/zyr_plugin_doc.h"

#include "platform/afx/cf_archive_exception.h"

CF_IMPLEMENT_CREATABLE(CZyrPluginDoc, CfDocument)

CZyrPluginDoc::CZyrPluginDoc() : m_nObjectID(0), m_bSaveAbandoned(FALSE) {}

void CZyrPluginDoc::ReportSaveLoadException(const char* lpszPathName, const CfArchiveException* e,
                                            BOOL bSaving) {
  if (m_bSaveAbandoned) {
    // Cleared at once, so that the next failure is reported.
    m_bSaveAbandoned = FALSE;
    return;
  }
  CfDocument::ReportSaveLoadException(lpszPathName, e, bSaving);
}

void CZyrPluginDoc::AbandonSave() {
  m_bSaveAbandoned = TRUE;
  CfThrowArchiveException(CfArchiveException::none);
}
