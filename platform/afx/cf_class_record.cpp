/*
 * Answers questions about a class from its record: kinship by climbing the base records, new
 * objects by calling the stored creation function. Creation by name looks the record up with
 * CfFindClass and then takes the same path.
 */
#include "platform/afx/cf_class_record.h"

#include "platform/afx/cf_module_chain.h"

const CfClassRecord* CfClassRecord::GetBaseClass() const {
  return m_pfnGetBaseClass != nullptr ? m_pfnGetBaseClass() : nullptr;
}

BOOL CfClassRecord::IsDerivedFrom(const CfClassRecord* pBaseClass) const {
  // Records are compared by address, not by name. A null pBaseClass gives FALSE, because the loop
  // ends before null is compared.
  for (const CfClassRecord* pClass = this; pClass != nullptr; pClass = pClass->GetBaseClass()) {
    if (pClass == pBaseClass) return TRUE;
  }
  return FALSE;
}

BOOL CfClassRecord::IsCreatable() const { return m_pfnCreateObject != nullptr; }

CfObject* CfClassRecord::CreateObject() const {
  return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

const CfClassRecord* CfClassRecord::FromName(const char* lpszClassName) {
  return CfFindClass(lpszClassName);
}

CfObject* CfClassRecord::CreateObject(const char* lpszClassName) {
  const CfClassRecord* pClass = CfFindClass(lpszClassName);
  return pClass != nullptr ? pClass->CreateObject() : nullptr;
}
