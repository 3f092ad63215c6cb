/*
 * Marks an object as a group, where the upward search of CDOb::GetGroup ends.
 */
#include "host/zyrbase/dob_group.h"

CF_IMPLEMENT_CLASS(CDObGroup, CDOb)

BOOL CDObGroup::IsGroup() const { return TRUE; }

void CDObGroup::EditPropertiesAddPage(CfPropertySheet* /*pSheet*/) {}

void CDObGroup::EditPropertiesRemovePage(CfPropertySheet* /*pSheet*/, BOOL /*bOK*/) {}
