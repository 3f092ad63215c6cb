// Resource IDs of HueBoard.zyr (hueboard.rc).
#pragma once

#include "plugins/common/zyr_plugin_resource.h"

// The palette editor: its menu bar and document template string share the ID the plug-in
// registers as its template; toolbar and bitmap share the other.
#define IDR_PALETTE 133          // menu bar of the editor, document template string
#define IDR_PALETTE_TOOLBAR 134  // toolbar resource and its bitmap of five 16 x 15 images
#define IDR_PALETTE_CONTEXT 141  // context menu of the palette view: popup "Selection"

// Commands of the palette view and document.
#define ID_PALETTE_EDIT_COLOR 32984       // "&Edit...": the colour dialog for the selection
#define ID_PALETTE_INTERPOLATE 32985      // "&Interpolate": between the selection's ends
#define ID_PALETTE_INSERT_SYSCOLORS 32986  // "Insert &System Colors": of the document

// Commands of the host on the editor's toolbar.
#define ID_HOST_COMPILE_LINK 45020   // compiles and links the resource
#define ID_HOST_LAUNCH_SERVER 45050  // launches the server executable
