// Resources of the fake plug-in Beep.zyr: templates that only it has.
#pragma once

#define IDD_BEEP_TONE 501   // the group's page "Tone"
#define IDD_BEEP_PITCH 502  // the info object's page "Pitch"
#define IDC_BEEP_TONE 1082
#define IDC_BEEP_PITCH 1300
