/*
 * Defines the class records, without a creator for CTestOutline, whose constructor needs a corner
 * count.
 */
#include "platform/afx/test_module/module_shapes.h"

CF_IMPLEMENT_CREATABLE(CTestShape, CfObject)
CF_IMPLEMENT_CREATABLE(CTestCircle, CTestShape)
CF_IMPLEMENT_CREATABLE(CTestRing, CTestCircle)
CF_IMPLEMENT_CLASS(CTestOutline, CTestShape)
