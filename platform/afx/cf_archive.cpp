/*
 * Loading reads straight from an open handle, while storing only gathers bytes in memory until
 * Close hands them over in one piece. Open fixes the direction, and Read and Write refuse the
 * wrong one. Destroying an archive without Close therefore discards what was stored.
 */
#include "platform/afx/cf_archive.h"

#include <new>

#include "platform/afx/cf_archive_exception.h"
#include "platform/fs/win32_error.h"

CfArchive::CfArchive()
    : m_hFile(INVALID_HANDLE_VALUE),
      m_bOpen(FALSE),
      m_nMode(load),
      m_nWriteStep(fs::WriteStep::Written) {}

CfArchive::~CfArchive() { Abort(); }

BOOL CfArchive::Open(const char* lpszPathName, Mode nMode) {
  if (m_bOpen) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (nMode == load) {
    // Others may read the file meanwhile, but not write to it, so its content holds still during a
    // load.
    m_hFile = CreateFileA(lpszPathName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) return FALSE;
  }
  m_bOpen = TRUE;
  m_nMode = nMode;
  m_strFileName = lpszPathName;
  m_stored.clear();
  m_nWriteStep = fs::WriteStep::Written;
  return TRUE;
}

void CfArchive::Fail(int nCause, DWORD nError) const {
  CfString detail;
  if (nError != 0) detail = fs::Win32ErrorText(nError).c_str();
  throw CfArchiveException(nCause, m_strFileName, detail);
}

void CfArchive::Read(void* pBuffer, UINT nCount) {
  if (ReadUpTo(pBuffer, nCount) < nCount) Fail(CfArchiveException::endOfFile, 0);
}

UINT CfArchive::ReadUpTo(void* pBuffer, UINT nMax) {
  if (m_nMode != load) Fail(CfArchiveException::writeOnly, 0);
  UINT nDone = 0;
  while (nDone < nMax) {
    DWORD nRead = 0;
    if (!ReadFile(m_hFile, static_cast<BYTE*>(pBuffer) + nDone, nMax - nDone, &nRead, nullptr)) {
      Fail(CfArchiveException::generic, GetLastError());
    }
    // A successful read of no bytes marks the end of the file; a merely short one goes round again
    // for the rest.
    if (nRead == 0) break;
    nDone += nRead;
  }
  return nDone;
}

void CfArchive::Write(const void* pBuffer, UINT nCount) {
  if (m_nMode != store) Fail(CfArchiveException::readOnly, 0);
  const BYTE* pBytes = static_cast<const BYTE*>(pBuffer);
  try {
    m_stored.insert(m_stored.end(), pBytes, pBytes + nCount);
  } catch (const std::bad_alloc&) {
    // Turned into the archive's own exception, so callers have one type to catch.
    Fail(CfArchiveException::generic, ERROR_NOT_ENOUGH_MEMORY);
  }
}

void CfArchive::Close() {
  if (!m_bOpen) return;
  // Cleared before anything can throw, so that the destructor's Abort finds nothing left to close.
  m_bOpen = FALSE;
  if (m_nMode == load) {
    const BOOL bClosed = CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    if (!bClosed) Fail(CfArchiveException::generic, GetLastError());
    return;
  }
  std::vector<BYTE> stored;
  // The swap leaves the archive empty and frees the bytes on return, even when the write throws.
  stored.swap(m_stored);
  const fs::WriteResult written =
      fs::WriteFileThroughTemporary(m_strFileName, stored.data(), stored.size());
  // Kept before the throw, so that GetWriteStep can tell the catcher where it stopped.
  m_nWriteStep = written.step;
  if (!written.written()) {
    throw CfArchiveException(CfArchiveException::generic, m_strFileName, written.reason.c_str());
  }
}

void CfArchive::Abort() {
  if (!m_bOpen) return;
  m_bOpen = FALSE;
  // While storing there is no handle to close, only bytes to drop.
  if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  m_stored.clear();
}
