// CDObFolder: a folder of the project tree. It holds objects and answers nothing of its own;
// inside a group its objects are of the group's type.
#pragma once

#include "host/zyrbase/dob.h"

class ZYRBASE_API CDObFolder : public CDOb {
  CF_DECLARE_CREATABLE(CDObFolder)
};
