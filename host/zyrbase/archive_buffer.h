// CArchiveBuffer: the keyed integers of one info object in the project file, while it is
// stored or loaded. A storing buffer collects WriteInt's pairs in order; a loading buffer
// hands out the stored integers in that order.
#pragma once

#include <memory>

#include "host/zyrbase/zyrbase_api.h"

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
  // Storing: appends (key, value); nSize is 4 for the 32-bit integers of this system.
  void WriteInt(int nValue, const char* lpszKey, int nSize);
  // Loading: the next stored integer into nValue when its key is lpszKey. Returns TRUE;
  // FALSE (nValue unchanged) when none is left or the key differs, after a message naming
  // the key.
  BOOL ScanForInt(int& nValue, const char* lpszKey);

  // The buffer underneath (the host writes its pairs to the project file).
  zyrbase::KeyedIntegerBuffer& Buffer();

 private:
  std::unique_ptr<zyrbase::KeyedIntegerBuffer> m_pOwned;
  zyrbase::KeyedIntegerBuffer* m_pBuffer;
};
