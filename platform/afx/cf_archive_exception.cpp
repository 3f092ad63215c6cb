/*
 * Carries a cause, a file name and an optional detail from the point of failure to whoever reports
 * it, and turns them into one English sentence on request.
 */
#include "platform/afx/cf_archive_exception.h"

CF_IMPLEMENT_CLASS(CfArchiveException, CfObject)

CfArchiveException::CfArchiveException(int nCause, const char* lpszFileName, const char* lpszDetail)
    : m_cause(nCause), m_strFileName(lpszFileName), m_strDetail(lpszDetail) {}

CfArchiveException::CfArchiveException(const CfArchiveException& other) = default;

CfArchiveException& CfArchiveException::operator=(const CfArchiveException& other) = default;

CfString CfArchiveException::GetErrorMessage(const char* lpszFileName) const {
  // The name given at the throw wins; the argument only fills in when that one is empty.
  CfString name = !m_strFileName.IsEmpty() ? m_strFileName : CfString(lpszFileName);
  CfString file = name.IsEmpty() ? CfString("The file") : "The file \"" + name + "\"";
  CfString message;
  switch (m_cause) {
    case generic:
      message = file + " could not be read or written";
      // With the detail "Access is denied." the message ends "could not be read or written: Access
      // is denied."; no full stop is added after a detail.
      message += m_strDetail.IsEmpty() ? CfString(".") : ": " + m_strDetail;
      return message;
    case readOnly:
      return file + " was opened for reading and cannot be written.";
    case endOfFile:
      return file + " ends before all of its data could be read.";
    case writeOnly:
      return file + " was opened for writing and cannot be read.";
    case badIndex:
      return file + " holds a value out of range.";
    case badClass:
      return file + " holds an object of an unexpected kind.";
    case badSchema:
      return file + " has a format version this program does not know.";
    // Causes without a text of their own still give a full sentence.
    default:
      return file + " could not be processed.";
  }
}

void CfThrowArchiveException(int nCause, const char* lpszFileName) {
  throw CfArchiveException(nCause, lpszFileName);
}
