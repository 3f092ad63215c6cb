// CfString: the library's text string. Its memory is allocated and freed inside zorframe.dll
// only, so a string made in one module may be changed and destroyed in another. The text
// always ends with a NUL; the length counts the characters before it.
#pragma once

#include <cstdarg>
#include <cstdio>  // __MINGW_PRINTF_FORMAT: the conversions of the runtime in use

#include "platform/afx/cf_api.h"

class CF_API CfString {
 public:
  CfString();
  CfString(const CfString& other);
  CfString(CfString&& other) noexcept;
  // A copy of the text; nullptr gives the empty string.
  CfString(const char* psz);  // NOLINT: converts implicitly, as texts do in this library
  // The first nLength characters at pch (NULs included); a negative length gives "".
  CfString(const char* pch, int nLength);
  // nRepeat copies of ch.
  CfString(char ch, int nRepeat);
  ~CfString();

  CfString& operator=(const CfString& other);
  CfString& operator=(CfString&& other) noexcept;
  CfString& operator=(const char* psz);
  CfString& operator+=(const CfString& other);
  CfString& operator+=(const char* psz);
  CfString& operator+=(char ch);

  int GetLength() const;
  BOOL IsEmpty() const;
  void Empty();
  // The character at nIndex, 0 <= nIndex < GetLength(); NUL outside that range.
  char GetAt(int nIndex) const;
  // Replaces the character at nIndex; does nothing outside 0 <= nIndex < GetLength().
  void SetAt(int nIndex, char ch);
  operator const char*() const;  // NOLINT: the text, valid until the string changes
  const char* GetString() const;

  // strcmp of the two texts: negative, 0 or positive.
  int Compare(const char* psz) const;
  // As Compare, ignoring the case of ASCII letters.
  int CompareNoCase(const char* psz) const;

  // The index of the first ch (or text psz) at or after nStart; -1 when there is none.
  int Find(char ch, int nStart = 0) const;
  int Find(const char* psz, int nStart = 0) const;
  // The index of the last ch; -1 when there is none.
  int ReverseFind(char ch) const;
  // The first nCount characters (all when nCount is larger, "" when it is not positive).
  CfString Left(int nCount) const;
  // The characters from nFirst on, at most nCount of them; clipped to the string.
  CfString Mid(int nFirst) const;
  CfString Mid(int nFirst, int nCount) const;
  // The last nCount characters, clipped to the string.
  CfString Right(int nCount) const;
  void MakeUpper();
  void MakeLower();

  // Replaces the text by the printf-style formatting of the arguments (the runtime's C99
  // conversions: "%s", "%d", "%4.1lf", "%zu" and the others), however long the result.
  // The arguments may refer to this string's own text.
  void Format(const char* pszFormat, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));
  void FormatV(const char* pszFormat, va_list args);

  // A writable buffer of at least nMinBufLength characters plus the NUL, holding the text.
  // Call ReleaseBuffer before any other member.
  char* GetBuffer(int nMinBufLength);
  // Ends the buffer access: the length becomes nNewLength, or that of the NUL-ended text in
  // the buffer when nNewLength is -1.
  void ReleaseBuffer(int nNewLength = -1);

 private:
  void Assign(const char* pch, int nLength);
  void Append(const char* pch, int nLength);
  // Makes room for nCapacity characters plus the NUL, keeping the text.
  void Reserve(int nCapacity);

  char* m_pchData;  // the text; the shared empty text while m_nCapacity is 0
  int m_nLength;
  int m_nCapacity;
};

inline bool operator==(const CfString& a, const CfString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CfString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CfString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CfString& a, const CfString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CfString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CfString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CfString& a, const CfString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CfString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator<(const char* a, const CfString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CfString& a, const CfString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CfString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator>(const char* a, const CfString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CfString& a, const CfString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CfString& a, const char* b) { return a.Compare(b) <= 0; }
inline bool operator<=(const char* a, const CfString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CfString& a, const CfString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CfString& a, const char* b) { return a.Compare(b) >= 0; }
inline bool operator>=(const char* a, const CfString& b) { return b.Compare(a) <= 0; }

inline CfString operator+(const CfString& a, const CfString& b) {
  CfString result(a);
  result += b;
  return result;
}
inline CfString operator+(const CfString& a, const char* b) {
  CfString result(a);
  result += b;
  return result;
}
inline CfString operator+(const char* a, const CfString& b) {
  CfString result(a);
  result += b;
  return result;
}
inline CfString operator+(const CfString& a, char b) {
  CfString result(a);
  result += b;
  return result;
}
