// CDObFile: a resource file of the project. Plug-ins derive their file classes from it and
// override Compile (after calling the base's), the type answers, and Edit, OnPreview or
// CreateDefaultFile where the type has them.
#pragma once

#include "host/zyrbase/dob.h"

class CCompileInfo;

class ZYRBASE_API CDObFile : public CDOb {
  CF_DECLARE_CLASS(CDObFile)

 public:
  BOOL IsFile() const override;

  // Sets the target file name, without extension: the root's output folder followed by
  // "\" and GetIDName(), made absolute (relative to the project file's folder).
  void SetTargetFilename();

  // The base compile, run first by every override: fails (1, after a message, pInfo's outcome
  // Failed with NoSource or NoOutputFolder) when the object has no source name or the output
  // folder of the target cannot be made. Returns 0 when the override may go on.
  virtual enumOK Compile(CCompileInfo* pInfo);
  // Opening the file from the tree. The base opens the object's property sheet.
  virtual void Edit();
  // Previewing the file; the base has no preview and returns 1.
  virtual enumOK OnPreview();
  // Creating a new source file for a new object; the base creates none and returns 0.
  virtual enumOK CreateDefaultFile();

  CfString m_strSourceFilename;  // relative to the project file, as stored
  CfString m_strTargetFilename;  // absolute, without extension; set by SetTargetFilename
};
