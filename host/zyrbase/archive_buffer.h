// CArchiveBuffer: the keyed integers of one info object in the project file, while it is
// stored or loaded. A storing buffer collects WriteInt's pairs in order; a loading buffer
// hands out the stored integers in that order, checking only their keys. A call that cannot
// do its work keeps the first such failure's text for the host, which names the project
// line in its refusal (ErrorText).
#pragma once

#include <memory>

#include "host/zyrbase/zyrbase_api.h"
#include "platform/afx/cf_string.h"

namespace zyrbase {
class KeyedIntegerBuffer;
}

class ZYRBASE_API CArchiveBuffer {
 public:
  // A storing buffer.
  CArchiveBuffer();
  // A loading buffer over `buffer` (not owned), of the project's archive version.
  explicit CArchiveBuffer(zyrbase::KeyedIntegerBuffer* pBuffer);
  ~CArchiveBuffer();
  CArchiveBuffer(const CArchiveBuffer&) = delete;
  CArchiveBuffer& operator=(const CArchiveBuffer&) = delete;

  BOOL IsStoring() const;
  BOOL IsLoading() const;
  // While loading: the archive version of the project (24 now); while storing: 24.
  int Version() const;
  // Storing: appends (key, value); nSize is 4 for the 32-bit integers of this system. A
  // loading buffer, another size or a key that cannot stand in a project file ("letters,
  // digits and underscores, 1 to 64, not beginning with a digit") appends nothing and is
  // kept as the failure.
  void WriteInt(int nValue, const char* lpszKey, int nSize);
  // Loading: the next stored integer into nValue when its key is lpszKey. Returns TRUE;
  // FALSE (nValue unchanged, nothing consumed) when none is left, the key differs or the
  // buffer stores, kept as the failure.
  BOOL ScanForInt(int& nValue, const char* lpszKey);

  // The first failure of WriteInt or ScanForInt, one phrase without line end
  // ("the integer \"FadeOutTime\" was expected, another stands in its place"); "" when none
  // failed.
  const CfString& ErrorText() const;
  // Loading: how many stored integers nobody has read yet, through ScanForInt or through
  // Buffer(); 0 for a storing buffer.
  int RemainingCount() const;

  // The buffer underneath (the host writes its pairs to the project file).
  zyrbase::KeyedIntegerBuffer& Buffer();

  // Keeps strText (one phrase without line end) as the failure unless one is kept already: a
  // reader of Buffer() tells the host here what it could not read, and the host refuses the
  // project naming the Info line.
  void Fail(const CfString& strText);

 private:

  std::unique_ptr<zyrbase::KeyedIntegerBuffer> m_pOwned;
  zyrbase::KeyedIntegerBuffer* m_pBuffer;
  CfString m_strError;
};
