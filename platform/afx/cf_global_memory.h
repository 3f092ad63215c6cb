// Blocks of global memory (GlobalAlloc), in which drag and drop and the clipboard carry data.
#pragma once

#include "platform/afx/cf_api.h"

// A new movable block holding nSize bytes from pData; nullptr when no memory could be had.
CF_API HGLOBAL CfGlobalFromBytes(const void* pData, SIZE_T nSize);
// A new movable block holding what hFrom holds; nullptr when no memory could be had.
CF_API HGLOBAL CfGlobalCopy(HGLOBAL hFrom);
// Copies what hFrom holds to the start of hTo. Returns FALSE when hTo is smaller or a block
// cannot be locked.
CF_API BOOL CfGlobalCopyInto(HGLOBAL hTo, HGLOBAL hFrom);
