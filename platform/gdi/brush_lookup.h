// Brush lookup shared by filling and the default erase.
#pragma once
#include "platform/gdi/gdi_object.h"

// A brush handle, or a system colour given as COLOR_x + 1 as class backgrounds may; null for neither.
BrushObject* resolve_brush(HBRUSH brush);
