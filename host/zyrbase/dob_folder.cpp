/*
 * Supplies the class record of CDObFolder, which otherwise behaves as CDOb.
 */
#include "host/zyrbase/dob_folder.h"

CF_IMPLEMENT_CREATABLE(CDObFolder, CDOb)
