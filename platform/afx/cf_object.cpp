/*
 * Writes out the class record of the root by hand, registers it during static initialisation, and
 * answers kind queries through the virtual GetRuntimeClass, so the object's actual class decides.
 */
#include "platform/afx/cf_object.h"

CfClassRecord CfObject::cfClassCfObject = {"CfObject", static_cast<int>(sizeof(CfObject)),
                                           kCfNoSchema, nullptr, nullptr, nullptr};
static CfClassRegistration cfRegistrationCfObject(CF_CLASS(CfObject));

const CfClassRecord* CfObject::GetRuntimeClass() const { return CF_CLASS(CfObject); }

CfObject::~CfObject() = default;

BOOL CfObject::IsKindOf(const CfClassRecord* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}
