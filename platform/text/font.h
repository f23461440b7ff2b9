// Logical fonts.
#pragma once
#include "platform/types.h"

HFONT CreateFontIndirectA(const LOGFONTA* log_font);
// The record is kept as LOGFONTA: the face name in GBK, as the layer keeps every text.
HFONT CreateFontIndirectW(const LOGFONTW* log_font);
