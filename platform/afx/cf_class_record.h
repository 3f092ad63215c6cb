// Run-time class records: what the library knows of a class at run time (name, object size,
// schema, base class, how to create an object of it), and the macros that declare and define
// them. Every record joins the class list of the module that holds it when that module loads.
#pragma once

#include "platform/afx/cf_api.h"

class CfObject;

// Schema number of the classes of this system: not serialisable through the class library.
constexpr UINT kCfNoSchema = 0xFFFF;

struct CF_API CfClassRecord {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CfObject* (*m_pfnCreateObject)();  // nullptr for a class that cannot be created by record
  const CfClassRecord* (*m_pfnGetBaseClass)();  // nullptr for the root class
  CfClassRecord* m_pNextClass;  // link in the class list of the module that holds the record

  // The record of the base class; nullptr for the root class.
  const CfClassRecord* GetBaseClass() const;
  // TRUE when this class is pBaseClass or derives from it, however many levels down.
  BOOL IsDerivedFrom(const CfClassRecord* pBaseClass) const;
  // TRUE when the record has a creation function.
  BOOL IsCreatable() const;
  // A new object of this class (the caller deletes it); nullptr when the class cannot be
  // created by record.
  CfObject* CreateObject() const;

  // The record of the class named exactly so (case-sensitive) in the host's class list or in
  // the list of a module joined to the chain (see cf_module_chain.h); nullptr when none.
  static const CfClassRecord* FromName(const char* lpszClassName);
  // A new object of the class named so; nullptr when no such class is found or it cannot be
  // created by record.
  static CfObject* CreateObject(const char* lpszClassName);
};

// Keeps a record in the library's lists while its module is loaded: a static object of the
// record's module (made by CF_IMPLEMENT_CLASS and CF_IMPLEMENT_CREATABLE) that puts the
// record into the list of classes waiting for their module (see cf_module_chain.h) when the
// module loads, and takes it out of that list when the module unloads, also when the
// module's start-up failed.
class CF_API CfClassRegistration {
 public:
  explicit CfClassRegistration(CfClassRecord* pRecord);
  ~CfClassRegistration();
  CfClassRegistration(const CfClassRegistration&) = delete;
  CfClassRegistration& operator=(const CfClassRegistration&) = delete;

 private:
  CfClassRecord* m_pRecord;
};

// The record of a class: CF_CLASS(CDObGroup).
#define CF_CLASS(class_name) (&class_name::cfClass##class_name)

// In a class derived from CfObject: a record, and the run-time class query that answers it.
#define CF_DECLARE_CLASS(class_name)                      \
 public:                                                  \
  static CfClassRecord cfClass##class_name;               \
  const CfClassRecord* GetRuntimeClass() const override;

// As CF_DECLARE_CLASS, for a class with a default constructor that can be created by record.
#define CF_DECLARE_CREATABLE(class_name) \
  CF_DECLARE_CLASS(class_name)           \
  static CfObject* CreateObject();

#define CF_IMPLEMENT_RECORD_(class_name, base_name, pfnCreate)                                 \
  static const CfClassRecord* CfBaseOf##class_name() { return CF_CLASS(base_name); }          \
  CfClassRecord class_name::cfClass##class_name = {                                           \
      #class_name, static_cast<int>(sizeof(class_name)), kCfNoSchema, pfnCreate,              \
      &CfBaseOf##class_name, nullptr};                                                        \
  const CfClassRecord* class_name::GetRuntimeClass() const { return CF_CLASS(class_name); }  \
  static CfClassRegistration cfRegistration##class_name(&class_name::cfClass##class_name);

// In the class's .cpp: the record of a class that cannot be created by record.
#define CF_IMPLEMENT_CLASS(class_name, base_name) \
  CF_IMPLEMENT_RECORD_(class_name, base_name, nullptr)

// In the class's .cpp: the record and creation function of a creatable class.
#define CF_IMPLEMENT_CREATABLE(class_name, base_name)      \
  CfObject* class_name::CreateObject() { return new class_name; } \
  CF_IMPLEMENT_RECORD_(class_name, base_name, &class_name::CreateObject)
