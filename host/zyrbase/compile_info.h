// CCompileInfo: what one compile of a project asks of every file object, and what the file's
// compile came to.
#pragma once

#include "host/zyrbase/core/compile_outcome.h"
#include "host/zyrbase/zyrbase_api.h"

class ZYRBASE_API CCompileInfo {
 public:
  BOOL RebuildAll = FALSE;  // non-zero compiles even what is up to date
  // Set by the file's Compile (the compile steps the plug-ins share set it): compiled, up to
  // date, or failed and why. NotReported when the Compile did not say.
  zyrbase::CompileOutcome m_outcome;
};
