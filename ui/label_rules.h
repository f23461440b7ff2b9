// What the label's settings mean in Win32 terms: window styles, DrawText flags, the text's passes, its font.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "ui/setting_choices.h"

struct label_styles {
    DWORD style;
    DWORD ex_style;
};
// The window's styles with the border bits replaced by those border_style asks for.
label_styles label_border_styles(int border_style, DWORD style, DWORD ex_style);

UINT label_text_format(int horizontal_alignment, bool word_wrap, int vertical_alignment);

struct text_pass {
    RECT rect;
    COLORREF colour;
};
// The DrawText calls of one paint, in order; the last is the text itself.
std::vector<text_pass> label_text_passes(int text_effect, const RECT& client, COLORREF text_colour);

// The font record to create, or none when the setting holds no record.
std::optional<LOGFONTA> label_font_record(const std::string& setting);
