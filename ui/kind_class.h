// The window class each kind of unit registers once for its windows: redrawn whole on resize, double
// clicks, the arrow, and no background brush (every kind paints its own background).
#pragma once
#include "platform/win32.h"

// True when the class exists afterwards, registered now or earlier.
bool register_kind_class(const char* name, WNDPROC proc);
