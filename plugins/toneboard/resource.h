// Resource IDs of ToneBoard.zyr (toneboard.rc).
#pragma once

#include "plugins/common/zyr_plugin_resource.h"

#define IDD_DOBINFO_SOUND 198  // "Sound": the sound settings of a tree object

// Page 198: each setting's own value (editable) and its effective value (disabled).
#define IDC_OWN_STREAM_LIMIT 1175
#define IDC_EFFECTIVE_STREAM_LIMIT 1176
#define IDC_OWN_AUDIBILITY_LIMIT 1206
#define IDC_OWN_FADE_OUT_TIME 1207
#define IDC_EFFECTIVE_AUDIBILITY_LIMIT 1208
#define IDC_EFFECTIVE_FADE_OUT_TIME 1209
#define IDC_OWN_COMPRESSION_RATE 1210
#define IDC_EFFECTIVE_COMPRESSION_RATE 1211
