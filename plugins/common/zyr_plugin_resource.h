// Resource IDs that both plug-ins carry: the About and compiler settings pages of a resource
// group, their controls, and the plug-in's logo. Each plug-in's resource.h includes this file.
#pragma once

#define IDD_DOBGROUP_ABOUT 195     // "About": the plug-in's name and logo
#define IDD_DOBGROUP_COMPILER 196  // "Compiler": the group's compiler and its parameters
#define IDB_PLUGIN_LOGO 10001      // the logo on the About page

#define IDC_COMPILER_EXE 1082     // edit: the compiler executable
#define IDC_COMPILER_BROWSE 1083  // button: picks the executable in the file dialog
#define IDC_COMPILER_ARGS 1089    // edit: the general parameters
