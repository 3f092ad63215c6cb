/*
 * Implements a growable, NUL-ended text buffer with its length stored beside it. Assignments and
 * appends go through Assign and Append, which reuse the buffer when the text fits and allocate
 * otherwise. m_nCapacity leaves out the NUL, so allocations are one character longer. Searching
 * and slicing work on the stored length, while comparison and text search stop at the first NUL.
 * GetBuffer lends the memory to outside code, and ReleaseBuffer must then bring the length back in
 * step.
 */
#include "platform/afx/cf_string.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Shared by empty strings so that they need no allocation. It is not heap memory, which is why
// delete[] is guarded by a capacity above 0.
char g_szEmpty[1] = "";

int Clip(int nValue, int nLow, int nHigh) {
  return nValue < nLow ? nLow : (nValue > nHigh ? nHigh : nValue);
}

int TextLength(const char* psz) {
  return psz != nullptr ? static_cast<int>(std::strlen(psz)) : 0;
}

}  // namespace

CfString::CfString() : m_pchData(g_szEmpty), m_nLength(0), m_nCapacity(0) {}

// Delegates to the default constructor first, because Assign reads m_nCapacity to decide whether
// to reuse or free a buffer.
CfString::CfString(const CfString& other) : CfString() {
  Assign(other.m_pchData, other.m_nLength);
}

CfString::CfString(CfString&& other) noexcept
    : m_pchData(other.m_pchData), m_nLength(other.m_nLength), m_nCapacity(other.m_nCapacity) {
  // The source goes back to the shared empty text, so its destructor does not free the buffer
  // taken over here.
  other.m_pchData = g_szEmpty;
  other.m_nLength = 0;
  other.m_nCapacity = 0;
}

CfString::CfString(const char* psz) : CfString() { Assign(psz, TextLength(psz)); }

CfString::CfString(const char* pch, int nLength) : CfString() {
  if (pch != nullptr && nLength > 0) Assign(pch, nLength);
}

CfString::CfString(char ch, int nRepeat) : CfString() {
  if (nRepeat <= 0) return;
  // Gives room for the NUL as well; Reserve leaves m_nLength at 0, so it is set below.
  Reserve(nRepeat);
  std::memset(m_pchData, ch, static_cast<size_t>(nRepeat));
  m_nLength = nRepeat;
  m_pchData[m_nLength] = '\0';
}

CfString::~CfString() {
  if (m_nCapacity > 0) delete[] m_pchData;
}

CfString& CfString::operator=(const CfString& other) {
  if (this != &other) Assign(other.m_pchData, other.m_nLength);
  return *this;
}

// Swaps instead of freeing: the old buffer passes to other and is released when other is destroyed
// or replaces it.
CfString& CfString::operator=(CfString&& other) noexcept {
  if (this != &other) {
    std::swap(m_pchData, other.m_pchData);
    std::swap(m_nLength, other.m_nLength);
    std::swap(m_nCapacity, other.m_nCapacity);
  }
  return *this;
}

CfString& CfString::operator=(const char* psz) {
  Assign(psz, TextLength(psz));
  return *this;
}

CfString& CfString::operator+=(const CfString& other) {
  Append(other.m_pchData, other.m_nLength);
  return *this;
}

CfString& CfString::operator+=(const char* psz) {
  Append(psz, TextLength(psz));
  return *this;
}

CfString& CfString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

int CfString::GetLength() const { return m_nLength; }

BOOL CfString::IsEmpty() const { return m_nLength == 0 ? TRUE : FALSE; }

// Keeps the buffer for later text. The capacity check avoids writing to the shared empty text.
void CfString::Empty() {
  if (m_nCapacity > 0) m_pchData[0] = '\0';
  m_nLength = 0;
}

char CfString::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nLength ? m_pchData[nIndex] : '\0';
}

void CfString::SetAt(int nIndex, char ch) {
  if (nIndex >= 0 && nIndex < m_nLength) m_pchData[nIndex] = ch;
}

CfString::operator const char*() const { return m_pchData; }

const char* CfString::GetString() const { return m_pchData; }

int CfString::Compare(const char* psz) const {
  return std::strcmp(m_pchData, psz != nullptr ? psz : "");
}

// Goes through unsigned char because tolower is undefined for negative values other than EOF. The
// loop ends at the first difference or when both texts end together.
int CfString::CompareNoCase(const char* psz) const {
  const unsigned char* pA = reinterpret_cast<const unsigned char*>(m_pchData);
  const unsigned char* pB = reinterpret_cast<const unsigned char*>(psz != nullptr ? psz : "");
  for (;; ++pA, ++pB) {
    int a = std::tolower(*pA);
    int b = std::tolower(*pB);
    if (a != b || a == 0) return a - b;
  }
}

int CfString::Find(char ch, int nStart) const {
  for (int i = nStart < 0 ? 0 : nStart; i < m_nLength; ++i) {
    if (m_pchData[i] == ch) return i;
  }
  return -1;
}

// A start equal to the length is allowed and searches the empty rest, so an empty psz is found
// there. Unlike the search for a character, strstr does not look past an embedded NUL.
int CfString::Find(const char* psz, int nStart) const {
  if (psz == nullptr || nStart > m_nLength) return -1;
  const char* pFound = std::strstr(m_pchData + (nStart < 0 ? 0 : nStart), psz);
  return pFound != nullptr ? static_cast<int>(pFound - m_pchData) : -1;
}

int CfString::ReverseFind(char ch) const {
  for (int i = m_nLength - 1; i >= 0; --i) {
    if (m_pchData[i] == ch) return i;
  }
  return -1;
}

CfString CfString::Left(int nCount) const {
  return CfString(m_pchData, Clip(nCount, 0, m_nLength));
}

CfString CfString::Mid(int nFirst) const { return Mid(nFirst, m_nLength); }

// The start is clipped before the count, which then cannot pass the end: for "abcdef", Mid(4, 10)
// starts at 4, takes min(10, 6 - 4) = 2 characters and gives "ef".
CfString CfString::Mid(int nFirst, int nCount) const {
  int nStart = Clip(nFirst, 0, m_nLength);
  return CfString(m_pchData + nStart, Clip(nCount, 0, m_nLength - nStart));
}

CfString CfString::Right(int nCount) const {
  int nTake = Clip(nCount, 0, m_nLength);
  return CfString(m_pchData + m_nLength - nTake, nTake);
}

void CfString::MakeUpper() {
  for (int i = 0; i < m_nLength; ++i) {
    m_pchData[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_pchData[i])));
  }
}

void CfString::MakeLower() {
  for (int i = 0; i < m_nLength; ++i) {
    m_pchData[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_pchData[i])));
  }
}

void CfString::Format(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

// Formats twice, first only to measure and then into a buffer of the exact size. The first pass
// uses up its va_list, so it works on a copy and leaves args for the second.
void CfString::FormatV(const char* pszFormat, va_list args) {
  va_list measure;
  va_copy(measure, args);
  int nLength = std::vsnprintf(nullptr, 0, pszFormat, measure);
  va_end(measure);
  if (nLength < 0) {  // a conversion the runtime cannot format
    Empty();
    return;
  }
  // Formatted into a buffer of its own: the arguments may point into this string's text.
  char* pchNew = new char[static_cast<size_t>(nLength) + 1];
  std::vsnprintf(pchNew, static_cast<size_t>(nLength) + 1, pszFormat, args);
  if (m_nCapacity > 0) delete[] m_pchData;
  m_pchData = pchNew;
  m_nLength = nLength;
  m_nCapacity = nLength;
}

char* CfString::GetBuffer(int nMinBufLength) {
  int nCapacity = nMinBufLength > m_nLength ? nMinBufLength : m_nLength;
  Reserve(nCapacity > 0 ? nCapacity : 1);  // never hands out the shared empty text
  return m_pchData;
}

// The search for the NUL is bounded by the buffer: with a capacity of 4 and no NUL in its 5
// characters, strnlen gives 5, which is clipped to 4, and the NUL goes into the last place.
void CfString::ReleaseBuffer(int nNewLength) {
  if (m_nCapacity == 0) return;  // no buffer was handed out
  if (nNewLength < 0) nNewLength = static_cast<int>(strnlen(m_pchData, m_nCapacity + 1u));
  m_nLength = Clip(nNewLength, 0, m_nCapacity);
  m_pchData[m_nLength] = '\0';
}

// The new buffer is allocated and filled before the old one is freed, so a failed allocation
// leaves the text as it was.
void CfString::Assign(const char* pch, int nLength) {
  if (nLength <= 0) {
    Empty();
    return;
  }
  if (nLength > m_nCapacity) {
    char* pchNew = new char[static_cast<size_t>(nLength) + 1];
    std::memcpy(pchNew, pch, static_cast<size_t>(nLength));
    if (m_nCapacity > 0) delete[] m_pchData;
    m_pchData = pchNew;
    m_nCapacity = nLength;
  } else {
    // memmove, since pch may point into this same buffer, as when a string is assigned its own
    // tail.
    std::memmove(m_pchData, pch, static_cast<size_t>(nLength));
  }
  m_nLength = nLength;
  m_pchData[m_nLength] = '\0';
}

void CfString::Append(const char* pch, int nLength) {
  if (nLength <= 0) return;
  if (nLength > INT_MAX / 2 - m_nLength) throw std::bad_alloc();
  if (m_nLength + nLength > m_nCapacity) {
    // A copy first: pch may point into this string's own text.
    CfString copy(pch, nLength);
    // Reserves half as much again, so that repeated short appends do not allocate each time: 10 +
    // 5 characters reserve 22.
    Reserve((m_nLength + nLength) * 3 / 2);
    std::memcpy(m_pchData + m_nLength, copy.m_pchData, static_cast<size_t>(nLength));
  } else {
    std::memmove(m_pchData + m_nLength, pch, static_cast<size_t>(nLength));
  }
  m_nLength += nLength;
  m_pchData[m_nLength] = '\0';
}

// Only ever grows. The copy takes m_nLength + 1 characters to include the NUL, which also works
// from the shared empty text; the length does not change.
void CfString::Reserve(int nCapacity) {
  if (nCapacity <= m_nCapacity) return;
  char* pchNew = new char[static_cast<size_t>(nCapacity) + 1];
  std::memcpy(pchNew, m_pchData, static_cast<size_t>(m_nLength) + 1);
  if (m_nCapacity > 0) delete[] m_pchData;
  m_pchData = pchNew;
  m_nCapacity = nCapacity;
}
