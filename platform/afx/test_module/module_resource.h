// Resource IDs of the test module and of the test programs.
#pragma once

#define IDD_MODULE_PAGE 195     // only the test module has it
#define IDD_SHARED_DIALOG 300   // both have it, with captions of their own
#define IDB_MODULE_LOGO 10001   // only the test module has it
#define IDS_MODULE_TAB 210      // only the test module has it

#define IDC_NAME 1082
#define IDC_BROWSE 1083
#define IDC_COUNT 1089
