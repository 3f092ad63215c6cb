// CDObInfo: per-object settings that a type keeps with tree objects (the info object of a
// tree object). Plug-ins derive their settings classes from it; the host creates them through
// the InfoClass record of the registration and stores them in the project through
// CArchiveBuffer.
#pragma once

#include "host/zyrbase/zyrbase_api.h"
#include "platform/afx/cf_object.h"
#include "platform/afx/cf_string.h"

class CArchiveBuffer;
class CDOb;
class CfPropertySheet;

class ZYRBASE_API CDObInfo : public CfObject {
  CF_DECLARE_CLASS(CDObInfo)

 public:
  CDObInfo();
  ~CDObInfo() override;

  // The type name of the settings, compared exactly when settings are inherited; the base
  // answers "".
  virtual CfString GetInfoTypeName() const;
  // Stores or loads the settings' keyed integers; the base has none. Called first by overrides.
  virtual void SerializeInfo(CArchiveBuffer& ar);
  // Takes the settings of pOther; the base copies nothing and returns 0.
  virtual enumOK CopyFrom(const CDObInfo* pOther);
  // The base adds and removes no page. pOwner is the tree object whose info this is.
  virtual void EditPropertiesAddPage(CfPropertySheet* pSheet, CDOb* pOwner);
  virtual void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK);
};
