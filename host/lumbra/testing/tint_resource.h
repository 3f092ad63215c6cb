// Resource IDs of the fake plug-in Tint.zyr: its editor's menu and template string share the
// type's DocTemplateID.
#pragma once

#define IDR_TINT_EDITOR 777
#define ID_TINT_DARKEN 32990
