// CfArchiveException: what a document's archive throws when its file cannot be read or
// written as the document expects, and what Serialize throws for data it refuses (a count
// out of range, say). The document's open or save that runs Serialize catches it, tells the
// user (CfDocument::ReportSaveLoadException) and fails.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_object.h"
#include "platform/afx/cf_string.h"

class CF_API CfArchiveException : public CfObject {
  CF_DECLARE_CLASS(CfArchiveException)

 public:
  // Why the archive failed.
  enum Cause {
    none = 0,       // no cause given
    generic = 1,    // the file could not be read or written (m_strDetail says why)
    readOnly = 2,   // written while loading
    endOfFile = 3,  // read beyond the end of the file
    writeOnly = 4,  // read while storing
    badIndex = 5,   // a value out of range
    badClass = 6,   // an object of an unexpected kind
    badSchema = 7,  // a format version the program does not know
  };

  // lpszFileName: the archive's file, or nullptr; lpszDetail: the system's text, or nullptr.
  explicit CfArchiveException(int nCause = none, const char* lpszFileName = nullptr,
                              const char* lpszDetail = nullptr);
  CfArchiveException(const CfArchiveException& other);
  CfArchiveException& operator=(const CfArchiveException& other);

  // The sentence that tells the user, naming the file (lpszFileName when the exception names
  // none), e.g. "The file "a.pal" ends before all of its data could be read.".
  CfString GetErrorMessage(const char* lpszFileName = nullptr) const;

  int m_cause;
  CfString m_strFileName;
  CfString m_strDetail;
};

// Throws a CfArchiveException of the cause for the file (nullptr: the archive's, said by the
// document that catches it).
[[noreturn]] CF_API void CfThrowArchiveException(int nCause, const char* lpszFileName = nullptr);
