/*
 * Fetches the system's message for an error code, trims its end and falls back to the number when
 * nothing is left.
 */
#include "platform/afx/cf_error_text.h"

CfString CfErrorText(DWORD nError) {
  char szText[512] = "";
  // Without IGNORE_INSERTS, a message containing %1 would need arguments, and none are passed.
  DWORD nLength = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, nError, 0, szText, sizeof(szText), nullptr);
  while (nLength > 0 && (szText[nLength - 1] == '\n' || szText[nLength - 1] == '\r' ||
                         szText[nLength - 1] == ' ')) {
    --nLength;
  }
  CfString text(szText, static_cast<int>(nLength));
  if (text.IsEmpty()) text.Format("error %lu", nError);
  return text;
}
