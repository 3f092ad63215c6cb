// Resource IDs of the test module and of the test programs.
#pragma once

#define IDD_MODULE_PAGE 195     // only the test module has it
#define IDD_SHARED_DIALOG 300   // both have it, with captions of their own
#define IDB_MODULE_LOGO 10001   // only the test module has it
#define IDS_MODULE_TAB 210      // only the test module has it
#define IDS_HOST_STRING 211     // only the test programs have it, in the block of 210
#define IDS_MODULE_LONG 213     // only the test module has it: 600 characters

#define IDC_NAME 1082
#define IDC_BROWSE 1083
#define IDC_COUNT 1089

// The editor of the frame, view and template tests: its menu and template string share an ID,
// as a plug-in's do.
#define IDR_PROBE 133           // menu and template string
#define IDB_PROBE_TOOLS 134     // five images of 16 x 15 pixels
#define IDR_PROBE_CONTEXT 141   // a popup of two commands
#define ID_PROBE_EDIT 32984
#define ID_PROBE_INTERPOLATE 32985
#define ID_PROBE_INSERT 32986
#define ID_PROBE_COMPILE 45020
#define ID_PROBE_LAUNCH 45050
