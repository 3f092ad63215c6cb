#include "host/zyrbase/archive_buffer.h"

#include "host/zyrbase/core/keyed_integers.h"

using zyrbase::KeyedIntegerBuffer;

CArchiveBuffer::CArchiveBuffer()
    : m_pOwned(new KeyedIntegerBuffer(KeyedIntegerBuffer::ForStoring())),
      m_pBuffer(m_pOwned.get()) {}

CArchiveBuffer::CArchiveBuffer(KeyedIntegerBuffer* pBuffer) : m_pBuffer(pBuffer) {}

CArchiveBuffer::~CArchiveBuffer() = default;

BOOL CArchiveBuffer::IsStoring() const { return m_pBuffer->IsStoring() ? TRUE : FALSE; }

BOOL CArchiveBuffer::IsLoading() const { return m_pBuffer->IsStoring() ? FALSE : TRUE; }

int CArchiveBuffer::Version() const { return m_pBuffer->Version(); }

void CArchiveBuffer::WriteInt(int nValue, const char* lpszKey, int nSize) {
  CfString strText;
  switch (m_pBuffer->WriteInt(nValue, lpszKey != nullptr ? lpszKey : "", nSize)) {
    case KeyedIntegerBuffer::WriteResult::Written:
      return;
    case KeyedIntegerBuffer::WriteResult::NotStoring:
      strText.Format("the integer \"%s\" was written to a loading buffer", lpszKey);
      break;
    case KeyedIntegerBuffer::WriteResult::BadSize:
      strText.Format("the integer \"%s\" was written with %d bytes, not 4", lpszKey, nSize);
      break;
    case KeyedIntegerBuffer::WriteResult::BadKey:
      strText.Format("the key \"%s\" cannot stand in a project file", lpszKey);
      break;
  }
  Fail(strText);
}

BOOL CArchiveBuffer::ScanForInt(int& nValue, const char* lpszKey) {
  int32_t nRead = 0;
  CfString strText;
  switch (m_pBuffer->ScanForInt(&nRead, lpszKey != nullptr ? lpszKey : "")) {
    case KeyedIntegerBuffer::ScanResult::Read:
      nValue = nRead;
      return TRUE;
    case KeyedIntegerBuffer::ScanResult::NotLoading:
      strText.Format("the integer \"%s\" was read from a storing buffer", lpszKey);
      break;
    case KeyedIntegerBuffer::ScanResult::NoMoreIntegers:
      strText.Format("the integer \"%s\" was expected after the last one", lpszKey);
      break;
    case KeyedIntegerBuffer::ScanResult::KeyMismatch:
      strText.Format("the integer \"%s\" was expected, another stands in its place", lpszKey);
      break;
  }
  Fail(strText);
  return FALSE;
}

const CfString& CArchiveBuffer::ErrorText() const { return m_strError; }

namespace {

// True when the buffer has no integer left: no key is empty, so asking for one consumes
// nothing and tells whether another is next.
bool IsAtEnd(KeyedIntegerBuffer& buffer) {
  int32_t nIgnored = 0;
  return buffer.ScanForInt(&nIgnored, "") != KeyedIntegerBuffer::ScanResult::KeyMismatch;
}

}  // namespace

int CArchiveBuffer::RemainingCount() const {
  if (m_pBuffer->IsStoring()) return 0;
  // The buffer tells its place only by what it hands out. It stands at p exactly when, on a
  // copy, the keys from p on can all be read and nothing is left after them: from an earlier
  // place integers would be left, from a later one they would run out.
  const auto& integers = m_pBuffer->integers();
  for (size_t p = 0; p <= integers.size(); ++p) {
    KeyedIntegerBuffer copy = *m_pBuffer;
    bool bRead = true;
    for (size_t i = p; i < integers.size() && bRead; ++i) {
      int32_t nValue = 0;
      bRead = copy.ScanForInt(&nValue, integers[i].key) == KeyedIntegerBuffer::ScanResult::Read;
    }
    if (bRead && IsAtEnd(copy)) return static_cast<int>(integers.size() - p);
  }
  return 0;
}

KeyedIntegerBuffer& CArchiveBuffer::Buffer() { return *m_pBuffer; }

void CArchiveBuffer::Fail(const CfString& strText) {
  if (m_strError.IsEmpty()) m_strError = strText;
}
