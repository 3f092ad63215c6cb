/*
 * Supplies neutral defaults for an object's settings: no type name, nothing stored or copied, no
 * pages. A derived class overrides just what it has.
 */
#include "host/zyrbase/dob_info.h"

CF_IMPLEMENT_CLASS(CDObInfo, CfObject)

CDObInfo::CDObInfo() = default;

CDObInfo::~CDObInfo() = default;

CfString CDObInfo::GetInfoTypeName() const { return CfString(); }

void CDObInfo::SerializeInfo(CArchiveBuffer& /*ar*/) {}

enumOK CDObInfo::CopyFrom(const CDObInfo* /*pOther*/) { return 0; }

void CDObInfo::EditPropertiesAddPage(CfPropertySheet* /*pSheet*/, CDOb* /*pOwner*/) {}

void CDObInfo::EditPropertiesRemovePage(CfPropertySheet* /*pSheet*/, BOOL /*bOK*/) {}
