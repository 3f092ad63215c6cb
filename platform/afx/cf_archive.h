// CfArchive: the stream between a document and its file, in one direction: storing (writing
// a new file) or loading (reading an existing one). Every failure throws a
// CfArchiveException naming the file; a read that cannot get all the bytes it asks for is
// refused (endOfFile), so that Serialize never works on a part of its data.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_string.h"

class CF_API CfArchive {
 public:
  enum Mode { store = 0, load = 1 };

  CfArchive();
  // Closes the file without writing anything more (as Abort).
  ~CfArchive();
  CfArchive(const CfArchive&) = delete;
  CfArchive& operator=(const CfArchive&) = delete;

  // Opens the file: for load an existing one for reading, for store a new one (an existing
  // file is emptied). Returns FALSE, GetLastError saying why, when it cannot be opened or an
  // archive is open already.
  BOOL Open(const char* lpszPathName, Mode nMode);
  BOOL IsLoading() const { return m_nMode == load; }
  BOOL IsStoring() const { return m_nMode == store; }
  // The file's name as given to Open.
  const CfString& GetFileName() const { return m_strFileName; }

  // Reads exactly nCount bytes into pBuffer. Throws endOfFile when the file has fewer left
  // (what was there is in pBuffer), writeOnly while storing, generic when the read fails.
  void Read(void* pBuffer, UINT nCount);
  // Writes nCount bytes. Throws readOnly while loading, generic when the write fails (a full
  // disk, say).
  void Write(const void* pBuffer, UINT nCount);
  // Writes what is pending and closes the file. Throws generic when that fails. Does nothing
  // when no file is open.
  void Close();
  // Closes the file at once, throwing nothing.
  void Abort();

 private:
  [[noreturn]] void Fail(int nCause, DWORD nError) const;

  HANDLE m_hFile;
  Mode m_nMode;
  CfString m_strFileName;
};
