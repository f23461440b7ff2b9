// OLE start-up and shut-down for the user-interface thread.
#pragma once
#include "platform/types.h"

HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();
