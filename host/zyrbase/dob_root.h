// CDObRoot: the root of a project tree. It knows the project file and the output folder, and
// collects the files whose compiled targets take part in the archive link.
#pragma once

#include <vector>

#include "host/zyrbase/dob.h"

class CDObFile;

class ZYRBASE_API CDObRoot : public CDOb {
  CF_DECLARE_CREATABLE(CDObRoot)

 public:
  BOOL IsRoot() const override;

  // The file's compiled target takes part in the archive link (once, however often it is
  // registered).
  void RegisterLinkResource(CDObFile* pFile);
  const std::vector<CDObFile*>& GetLinkResources() const;
  void ClearLinkResources();

  CfString m_strProjectFilename;  // absolute path of the project file
  CfString m_strOutputFolder;     // relative to the project file's folder, as stored
  int m_nVersion = 24;            // the archive version the project was loaded with

 private:
  std::vector<CDObFile*> m_linkResources;
};
