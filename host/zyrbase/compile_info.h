// CCompileInfo: what one compile of a project asks of every file object.
#pragma once

#include "host/zyrbase/zyrbase_api.h"

class ZYRBASE_API CCompileInfo {
 public:
  BOOL RebuildAll = FALSE;  // non-zero compiles even what is up to date
};
