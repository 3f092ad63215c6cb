// Classes that only the test module has: three creatable levels below CfObject and one class
// that has a record but cannot be created by it.
#pragma once

#include "platform/afx/cf_object.h"

class CTestShape : public CfObject {
  CF_DECLARE_CREATABLE(CTestShape)

 public:
  int m_nCorners = 4;
};

class CTestCircle : public CTestShape {
  CF_DECLARE_CREATABLE(CTestCircle)

 public:
  CTestCircle() { m_nCorners = 0; }
  double m_dRadius = 1.5;
};

class CTestRing : public CTestCircle {
  CF_DECLARE_CREATABLE(CTestRing)

 public:
  double m_dInnerRadius = 0.5;
};

class CTestOutline : public CTestShape {
  CF_DECLARE_CLASS(CTestOutline)

 public:
  explicit CTestOutline(int nCorners) { m_nCorners = nCorners; }
};
