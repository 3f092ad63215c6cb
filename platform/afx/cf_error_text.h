// The system's text for an error code of GetLastError, for the messages the library shows.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_string.h"

// The system's text of nError without its final line break, e.g. "Access denied."; "error N"
// when the system has none.
CF_API CfString CfErrorText(DWORD nError);
