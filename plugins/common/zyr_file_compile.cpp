#include "plugins/common/zyr_file_compile.h"

#include <windows.h>

#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/dob_root.h"
#include "host/zyrbase/zyr_functions.h"
#include "plugins/common/zyr_compiler_group.h"

bool ZyrBeginFileCompile(CDObFile* pFile, const CCompileInfo& info, ZyrFileCompile* pJob) {
  CZyrCompilerGroup* pGroup = pFile->m_pParent != nullptr
                                  ? static_cast<CZyrCompilerGroup*>(pFile->m_pParent->GetGroup())
                                  : nullptr;
  pFile->SetTargetFilename();
  pJob->strExe = pGroup != nullptr ? pGroup->m_strCompilerExe : CfString();
  pJob->strArgs = pGroup != nullptr ? pGroup->m_strCompilerArgs : CfString();
  pJob->strTarget = pFile->m_strTargetFilename + ".bin";
  pJob->strErrorFile = pFile->m_strTargetFilename + ".err";
  pJob->strSource = pFile->m_strSourceFilename;
  ZyrFilenameRelToAbs(pJob->strSource);
  if (!info.RebuildAll && IsFirstFileNewer(pJob->strTarget, pJob->strSource) == 1) return false;
  CfString strLine;
  strLine.Format("  %s (%s)\n", static_cast<const char*>(pFile->m_strName),
                 static_cast<const char*>(pFile->GetFileTypeName()));
  ZyrAppendMessage(strLine);
  return true;
}

enumOK ZyrCopyWithLinkHeader(CDObFile* pFile, const CfString& strSource,
                             const CfString& strTarget, const char* lpszCopyError) {
  if (CopyFileA(strSource, strTarget) != 0) {
    if (lpszCopyError != nullptr) ZyrAppendMessage(lpszCopyError);
    ::DeleteFileA(strTarget);
    return 1;
  }
  if (PrependWithLinkHeader(strTarget, pFile->GetID(), pFile->m_strName) != 0) {
    CfString strLine;
    strLine.Format("    Could not add link-header to '%s'\n",
                   static_cast<const char*>(strTarget));
    ZyrAppendMessage(strLine);
    ::DeleteFileA(strTarget);
    return 1;
  }
  return 0;
}

void ZyrRegisterLinkResource(CDObFile* pFile) {
  CDObRoot* pRoot = pFile->GetRoot();
  if (pRoot != nullptr) pRoot->RegisterLinkResource(pFile);
}
