/*
 * Implements the part of a compile that resource files share: it derives the target name from the
 * root's settings and the file's ID name, then makes the folder for it. Compile sets the target
 * name before it makes the folder, so an override finds m_strTargetFilename filled in when the
 * base returns 0.
 */
#include "host/zyrbase/dob_file.h"

#include <string>

#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/core/project_paths.h"
#include "host/zyrbase/dob_root.h"
#include "host/zyrbase/make_folders.h"
#include "host/zyrbase/zyr_functions.h"

CF_IMPLEMENT_CLASS(CDObFile, CDOb)

BOOL CDObFile::IsFile() const { return TRUE; }

// An object outside a rooted tree passes empty strings for project file and output folder.
void CDObFile::SetTargetFilename() {
  CDObRoot* pRoot = GetRoot();
  std::string strProject = pRoot != nullptr ? pRoot->m_strProjectFilename.GetString() : "";
  std::string strOutput = pRoot != nullptr ? pRoot->m_strOutputFolder.GetString() : "";
  m_strTargetFilename =
      zyrbase::TargetFilename(strProject, strOutput, GetIDName().GetString()).c_str();
}

// pInfo may be null; the message is written either way. On success its outcome is left untouched
// for the override to set.
enumOK CDObFile::Compile(CCompileInfo* pInfo) {
  CfString strMessage;
  if (m_strSourceFilename.IsEmpty()) {
    strMessage.Format("  %s (%s): no source file\n", m_strName.GetString(),
                      GetFileTypeName().GetString());
    ZyrAppendMessage(strMessage);
    if (pInfo != nullptr) {
      pInfo->m_outcome = zyrbase::CompileOutcome::Failure(zyrbase::CompileFailure::NoSource);
    }
    return 1;
  }
  SetTargetFilename();
  std::string strTarget = m_strTargetFilename.GetString();
  // For "C:\\demo\\build\\ID_WAV_HELLO" the folder is "C:\\demo\\build". A target without a
  // separator names no folder, so there is nothing to make and the compile goes on.
  size_t nSeparator = strTarget.find_last_of("\\/");
  if (nSeparator == std::string::npos) return 0;
  std::string strFolder = strTarget.substr(0, nSeparator);
  std::string strError;
  if (zyrbase::MakeFolders(strFolder, &strError)) return 0;
  strMessage.Format("  %s (%s): cannot create the output folder \"%s\": %s\n",
                    m_strName.GetString(), GetFileTypeName().GetString(), strFolder.c_str(),
                    strError.c_str());
  ZyrAppendMessage(strMessage);
  if (pInfo != nullptr) {
    pInfo->m_outcome =
        zyrbase::CompileOutcome::Failure(zyrbase::CompileFailure::NoOutputFolder, strError);
  }
  return 1;
}

void CDObFile::Edit() { EditProperties(); }

enumOK CDObFile::OnPreview() { return 1; }

enumOK CDObFile::CreateDefaultFile() { return 0; }
