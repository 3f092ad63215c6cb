#include "platform/afx/cf_archive.h"

#include "platform/afx/cf_archive_exception.h"
#include "platform/afx/cf_error_text.h"

CfArchive::CfArchive() : m_hFile(INVALID_HANDLE_VALUE), m_nMode(load) {}

CfArchive::~CfArchive() { Abort(); }

BOOL CfArchive::Open(const char* lpszPathName, Mode nMode) {
  if (m_hFile != INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  bool bLoad = nMode == load;
  m_hFile =
      CreateFileA(lpszPathName, bLoad ? GENERIC_READ : GENERIC_WRITE, bLoad ? FILE_SHARE_READ : 0,
                  nullptr, bLoad ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_hFile == INVALID_HANDLE_VALUE) return FALSE;
  m_nMode = nMode;
  m_strFileName = lpszPathName;
  return TRUE;
}

void CfArchive::Fail(int nCause, DWORD nError) const {
  CfString detail;
  if (nError != 0) detail = CfErrorText(nError);
  throw CfArchiveException(nCause, m_strFileName, detail);
}

void CfArchive::Read(void* pBuffer, UINT nCount) {
  if (m_nMode != load) Fail(CfArchiveException::writeOnly, 0);
  UINT nDone = 0;
  while (nDone < nCount) {
    DWORD nRead = 0;
    if (!ReadFile(m_hFile, static_cast<BYTE*>(pBuffer) + nDone, nCount - nDone, &nRead, nullptr)) {
      Fail(CfArchiveException::generic, GetLastError());
    }
    if (nRead == 0) Fail(CfArchiveException::endOfFile, 0);
    nDone += nRead;
  }
}

void CfArchive::Write(const void* pBuffer, UINT nCount) {
  if (m_nMode != store) Fail(CfArchiveException::readOnly, 0);
  UINT nDone = 0;
  while (nDone < nCount) {
    DWORD nWritten = 0;
    if (!WriteFile(m_hFile, static_cast<const BYTE*>(pBuffer) + nDone, nCount - nDone, &nWritten,
                   nullptr) ||
        nWritten == 0) {
      Fail(CfArchiveException::generic, GetLastError());
    }
    nDone += nWritten;
  }
}

void CfArchive::Close() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  HANDLE hFile = m_hFile;
  m_hFile = INVALID_HANDLE_VALUE;
  bool bFlushed = m_nMode != store || FlushFileBuffers(hFile);
  DWORD nError = bFlushed ? 0 : GetLastError();
  if (!CloseHandle(hFile) && bFlushed) {
    bFlushed = false;
    nError = GetLastError();
  }
  if (!bFlushed) Fail(CfArchiveException::generic, nError);
}

void CfArchive::Abort() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}
