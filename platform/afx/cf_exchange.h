// The exchange calls of DoDataExchange: each moves one field between its control and the
// object, in the direction of the pass, and does nothing once the pass has failed.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_data_exchange.h"
#include "platform/afx/cf_string.h"

class CfWnd;

// The text of control nIDC and a string.
CF_API void CfExchangeText(CfDataExchange* pDX, int nIDC, CfString& value);

// The text of control nIDC and an integer, written in decimal. Saving accepts an optional
// sign and decimal digits within the range of int, with blanks around them; any other text
// is refused: the message box "Please enter an integer." (through the application object),
// the focus on the control, and the pass fails with the field unchanged.
CF_API void CfExchangeInt(CfDataExchange* pDX, int nIDC, int& value);

// Binds control nIDC to a control object: the first pass subclasses the control to it.
CF_API void CfExchangeControl(CfDataExchange* pDX, int nIDC, CfWnd& control);

// The integer of a text as CfExchangeInt accepts it. Returns true with *pnValue set; false
// for a text that CfExchangeInt refuses.
CF_API bool CfParseInt(const char* lpszText, int* pnValue);
