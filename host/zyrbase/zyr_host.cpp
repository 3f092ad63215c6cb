// The calls that reach the host program through the ZyrHost it installs.
#include <cstdio>

#include "host/zyrbase/core/project_paths.h"
#include "host/zyrbase/zyr_functions.h"

namespace {

// Read and written without a lock, and not owned: nothing here deletes the host.
ZyrHost* g_pHost = nullptr;  // the one host of the process, installed by the host program

}  // namespace

ZyrHost::~ZyrHost() {
  // A host that has been replaced leaves its successor installed.
  if (g_pHost == this) g_pHost = nullptr;
}

void ZyrSetHost(ZyrHost* pHost) { g_pHost = pHost; }

ZyrHost* ZyrGetHost() { return g_pHost; }

void ZyrAppendMessage(const char* lpszText) {
  if (g_pHost != nullptr) {
    g_pHost->AppendMessage(lpszText);
    return;
  }
  std::fputs(lpszText, stdout);
  // Flushed because a text without a line end could otherwise stay in the buffer.
  std::fflush(stdout);
}

void ZyrFilenameRelToAbs(CfString& strPath) {
  // The std::string copies the text before the temporary CfString is gone. Without a host the
  // project is "", so a relative path stays relative.
  std::string project = g_pHost != nullptr ? g_pHost->ProjectFilename().GetString() : "";
  strPath = zyrbase::FilenameRelToAbs(project, strPath.GetString()).c_str();
}

void ZyrSetStatusBarText(const char* lpszText) {
  if (g_pHost != nullptr) g_pHost->SetStatusBarText(lpszText);
}

int ZyrIsCompiling() { return g_pHost != nullptr ? g_pHost->IsCompiling() : 0; }

void* ZyrGetResource(int nID) {
  size_t nSize = 0;
  return g_pHost != nullptr ? g_pHost->GetResource(nID, &nSize) : nullptr;
}

const void* ZyrGetResourceData(int nID, size_t* pnSize) {
  *pnSize = 0;
  const void* pData = g_pHost != nullptr ? g_pHost->GetResource(nID, pnSize) : nullptr;
  // Clears a size that the host may have set beside a null pointer.
  if (pData == nullptr) *pnSize = 0;
  return pData;
}

CDOb* ZyrGetObjectFromID(int nID) {
  return g_pHost != nullptr ? g_pHost->GetObjectFromID(nID) : nullptr;
}
