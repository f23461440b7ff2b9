// Logical fonts.
#pragma once
#include "platform/types.h"

HFONT CreateFontIndirectA(const LOGFONTA* log_font);
