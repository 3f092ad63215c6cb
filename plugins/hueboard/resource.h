// Resource IDs of HueBoard.zyr (hueboard.rc).
#pragma once

#include "plugins/common/zyr_plugin_resource.h"
