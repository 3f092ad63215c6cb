// The last error of fs.h on both platforms: the runtime's errno and its standard texts. The
// Win32 backend maps the system's own error codes to errno where a call sets only those.
#include <cerrno>
#include <cstring>

#include "platform/fs/fs.h"

namespace fs {

const char* LastErrorText() { return std::strerror(errno); }

void SetLastError(int error) { errno = error; }

}  // namespace fs
