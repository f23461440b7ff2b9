// The stock GDI objects, made on first use and never deleted.
#pragma once
#include "platform/types.h"

HGDIOBJ default_memory_bitmap();  // the 1x1 monochrome bitmap a new memory DC holds
