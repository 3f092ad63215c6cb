/*
 * Takes one resource file from its source to a target that starts with a link header, and records
 * how that went. ZyrBeginFileCompile comes first: it fills the job and decides whether there is
 * work to do. ZyrRunCompileStep then takes its names from that job and either copies the source or
 * runs the compiler. ZyrEndFileCompile receives the resulting outcome, stores it and turns it into
 * the return code.
 */
#include "plugins/common/zyr_file_compile.h"

#include <windows.h>

#include <string>

#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/core/compile_report.h"
#include "host/zyrbase/core/link_header.h"
#include "host/zyrbase/dob_root.h"
#include "host/zyrbase/zyr_functions.h"
#include "plugins/common/zyr_compiler_group.h"

zyrbase::CompileResult ZyrBeginFileCompile(CDObFile* pFile, const CCompileInfo& info,
                                           ZyrFileCompile* pJob) {
  CDOb* pGroupObject = pFile->m_pParent != nullptr ? pFile->m_pParent->GetGroup() : nullptr;
  // A group of another kind (or none) names no compiler.
  const CZyrCompilerGroup* pGroup =
      pGroupObject != nullptr && pGroupObject->IsKindOf(CF_CLASS(CZyrCompilerGroup))
          ? static_cast<const CZyrCompilerGroup*>(pGroupObject)
          : nullptr;
  // Has to run before m_strTargetFilename is read below, since the target and error file names are
  // both built from it.
  pFile->SetTargetFilename();
  pJob->strExe = pGroup != nullptr ? pGroup->m_strCompilerExe : CfString();
  pJob->strArgs = pGroup != nullptr ? pGroup->m_strCompilerArgs : CfString();
  // Stays empty without a compiler group; ZyrRunCompileStep then leaves out the line that names
  // the profile key.
  pJob->strSection = pGroup != nullptr ? CfString(pGroup->ProfileSection()) : CfString();
  const std::string strTargetName = pFile->m_strTargetFilename.GetString();
  pJob->strTarget = zyrplugin::TargetFileOf(strTargetName).c_str();
  pJob->strErrorFile = zyrplugin::ErrorFileOf(strTargetName).c_str();
  pJob->strSource = pFile->m_strSourceFilename;
  // Changes the job's own string, so pFile keeps its source name as it was. The comparison of file
  // times and the later copy use the absolute name.
  ZyrFilenameRelToAbs(pJob->strSource);
  // Up to date: newer than its source, and the whole target that a compile of this object
  // finished (a compiler or host killed half-way leaves none that passes).
  if (!info.RebuildAll && IsFirstFileNewer(pJob->strTarget, pJob->strSource) == 1 &&
      zyrbase::FileHasLinkHeaderOf(pJob->strTarget, pFile->GetID(),
                                   pFile->m_strName.GetString())) {
    return zyrbase::CompileResult::UpToDate;
  }
  ZyrAppendMessage(
      zyrbase::OpeningLine(pFile->m_strName.GetString(), pFile->GetFileTypeName().GetString())
          .c_str());
  return zyrbase::CompileResult::Compiled;
}

zyrbase::CompileOutcome ZyrCopyWithLinkHeader(CDObFile* pFile, const CfString& strSource,
                                              const CfString& strTarget,
                                              const char* lpszCopyError) {
  // The header goes into the copy, never into the source. If either step fails the target is
  // deleted, so no copy without its header is left to be linked.
  const zyrbase::CompileOutcome copied = ZyrCopyFile(strSource, strTarget);
  if (copied.failed()) {
    if (lpszCopyError != nullptr) ZyrAppendMessage(lpszCopyError);
    ::DeleteFileA(strTarget);
    return copied;
  }
  // Any result but 0 means that the header was not added.
  if (PrependWithLinkHeader(strTarget, pFile->GetID(), pFile->m_strName) != 0) {
    ZyrAppendMessage(zyrbase::LinkHeaderLine(strTarget.GetString()).c_str());
    ::DeleteFileA(strTarget);
    return zyrbase::CompileOutcome::Failure(zyrbase::CompileFailure::NoLinkHeader);
  }
  return copied;
}

zyrbase::CompileOutcome ZyrRunCompileStep(CDObFile* pFile, const ZyrFileCompile& job,
                                          const zyrplugin::FileCompileStep& step) {
  // Written before the work starts, so the note stands above any error message of the same step.
  if (!step.note.empty()) ZyrAppendMessage(step.note.c_str());
  if (step.kind == zyrplugin::FileCompileStep::Kind::CopySource) {
    return ZyrCopyWithLinkHeader(pFile, job.strSource, job.strTarget,
                                 step.copy_error.empty() ? nullptr : step.copy_error.c_str());
  }
  const zyrbase::CompileOutcome outcome =
      ZyrCompileResource(job.strExe, step.command.c_str(), job.strErrorFile, job.strTarget,
                         pFile->GetID(), pFile->m_strName);
  // A compiler that cannot be started is the group's setting to mend: say which key it is.
  if (outcome.failure == zyrbase::CompileFailure::CannotStart && !job.strSection.IsEmpty()) {
    ZyrAppendMessage(zyrbase::MissingCompilerLine(job.strSection.GetString()).c_str());
  }
  return outcome;
}

enumOK ZyrEndFileCompile(CDObFile* pFile, CCompileInfo* pInfo,
                         const zyrbase::CompileOutcome& outcome) {
  // Stored before the failure test, so the compile context also learns the reason of a failed
  // compile.
  pInfo->m_outcome = outcome;
  if (outcome.failed()) return 1;
  CDObRoot* pRoot = pFile->GetRoot();
  // Reached only after success: a failed file is not registered for the link.
  if (pRoot != nullptr) pRoot->RegisterLinkResource(pFile);
  return 0;
}
