// CfArchive: the stream between a document and its file, in one direction: storing (a new
// content for the file) or loading (reading an existing one). Every failure throws a
// CfArchiveException naming the file; a read that cannot get all the bytes it asks for is
// refused (endOfFile), so that Serialize never works on a part of its data. What is stored is
// held in memory and becomes the file's content only at Close, through a temporary file
// beside it (fs::WriteFileThroughTemporary): a store that fails or is abandoned leaves the
// file as it was.
#pragma once

#include <vector>

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_string.h"
#include "platform/fs/regular_file.h"

class CF_API CfArchive {
 public:
  enum Mode { store = 0, load = 1 };

  CfArchive();
  // Closes the file without writing anything (as Abort).
  ~CfArchive();
  CfArchive(const CfArchive&) = delete;
  CfArchive& operator=(const CfArchive&) = delete;

  // Opens the file: for load an existing one for reading; for store nothing is opened yet.
  // Returns FALSE, GetLastError saying why, when it cannot be opened or an archive is open
  // already.
  BOOL Open(const char* lpszPathName, Mode nMode);
  BOOL IsLoading() const { return m_nMode == load; }
  BOOL IsStoring() const { return m_nMode == store; }
  // The file's name as given to Open.
  const CfString& GetFileName() const { return m_strFileName; }

  // Reads exactly nCount bytes into pBuffer. Throws endOfFile when the file has fewer left
  // (what was there is in pBuffer), writeOnly while storing, generic when the read fails.
  void Read(void* pBuffer, UINT nCount);
  // Reads up to nMax bytes into pBuffer, fewer only at the end of the file, and returns how
  // many were read. Throws writeOnly while storing, generic when the read fails.
  UINT ReadUpTo(void* pBuffer, UINT nMax);
  // Adds nCount bytes to what is stored. Throws readOnly while loading, generic when memory
  // runs out.
  void Write(const void* pBuffer, UINT nCount);
  // Loading: closes the file. Storing: makes what was written the file's whole content, and
  // throws generic, the system's reason as its detail, when that fails (GetWriteStep says at
  // which step; the file is then as it was). Does nothing when no archive is open.
  void Close();
  // Closes the file at once, writing nothing and throwing nothing.
  void Abort();
  // After a Close that stored: where writing the file stopped (fs::WriteStep::Written when it
  // did not fail).
  fs::WriteStep GetWriteStep() const { return m_nWriteStep; }

 private:
  [[noreturn]] void Fail(int nCause, DWORD nError) const;

  HANDLE m_hFile;
  BOOL m_bOpen;
  Mode m_nMode;
  CfString m_strFileName;
  std::vector<BYTE> m_stored;
  fs::WriteStep m_nWriteStep;
};
