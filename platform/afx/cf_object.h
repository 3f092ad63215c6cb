// CfObject: the root of the library's classes. It carries the run-time class query, so that
// any object can say what class it is and whether it is of a kind.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_class_record.h"

class CF_API CfObject {
 public:
  static CfClassRecord cfClassCfObject;

  // The record of the object's own class.
  virtual const CfClassRecord* GetRuntimeClass() const;
  virtual ~CfObject();

  // TRUE when the object's class is pClass or derives from it.
  BOOL IsKindOf(const CfClassRecord* pClass) const;

 protected:
  CfObject() = default;
  CfObject(const CfObject&) = default;
  CfObject& operator=(const CfObject&) = default;
};
