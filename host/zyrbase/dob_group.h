// CDObGroup: the group of one resource type, directly below the root. Plug-ins derive their
// group classes from it.
#pragma once

#include "host/zyrbase/dob.h"

class ZYRBASE_API CDObGroup : public CDOb {
  CF_DECLARE_CLASS(CDObGroup)

 public:
  BOOL IsGroup() const override;
  // The base's own pages: none.
  void EditPropertiesAddPage(CfPropertySheet* pSheet) override;
  void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) override;
};
