#include "host/zyrbase/archive_buffer.h"

#include "host/zyrbase/core/keyed_integers.h"

using zyrbase::KeyedIntegerBuffer;

CArchiveBuffer::CArchiveBuffer()
    : m_pOwned(new KeyedIntegerBuffer(KeyedIntegerBuffer::ForStoring())),
      m_pBuffer(m_pOwned.get()),
      m_nScanned(0) {}

CArchiveBuffer::CArchiveBuffer(KeyedIntegerBuffer* pBuffer)
    : m_pBuffer(pBuffer), m_nScanned(0) {}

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
      ++m_nScanned;
      return TRUE;
    case KeyedIntegerBuffer::ScanResult::NotLoading:
      strText.Format("the integer \"%s\" was read from a storing buffer", lpszKey);
      break;
    case KeyedIntegerBuffer::ScanResult::NoMoreIntegers:
      strText.Format("the integer \"%s\" was expected after the last one", lpszKey);
      break;
    case KeyedIntegerBuffer::ScanResult::KeyMismatch:
    {
      const auto& integers = m_pBuffer->integers();
      size_t nNext = static_cast<size_t>(m_nScanned);
      strText.Format("the integer \"%s\" was expected, the line has \"%s\"", lpszKey,
                     nNext < integers.size() ? integers[nNext].key.c_str() : "");
      break;
    }
  }
  Fail(strText);
  return FALSE;
}

const CfString& CArchiveBuffer::ErrorText() const { return m_strError; }

int CArchiveBuffer::RemainingCount() const {
  if (m_pBuffer->IsStoring()) return 0;
  return static_cast<int>(m_pBuffer->integers().size()) - m_nScanned;
}

KeyedIntegerBuffer& CArchiveBuffer::Buffer() { return *m_pBuffer; }

void CArchiveBuffer::Fail(const CfString& strText) {
  if (m_strError.IsEmpty()) m_strError = strText;
}
