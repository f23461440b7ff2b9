// What the label's settings mean in Win32 terms: window styles, DrawText flags, the text's passes, its font.
#include "ui/label_rules.h"

#include <cstring>

label_styles label_border_styles(int border_style, DWORD style, DWORD ex_style) {
    ex_style &= ~DWORD(WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE);
    style &= ~DWORD(WS_BORDER);
    switch (border_style) {
    case label_border_sunken: ex_style |= WS_EX_CLIENTEDGE; break;
    case label_border_double: ex_style |= WS_EX_DLGMODALFRAME; break;
    case label_border_thin_sunken: ex_style |= WS_EX_STATICEDGE; break;
    case label_border_sunken_double: ex_style |= WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME; break;
    case label_border_single_line: style |= WS_BORDER; break;
    default: break;  // none; the gradient frame would be painted, not a window border
    }
    return label_styles{style, ex_style};
}

UINT label_text_format(int horizontal_alignment, bool word_wrap, int vertical_alignment) {
    // Prefixes stay on (no DT_NOPREFIX): an "&" in the text underlines the next character, as the label shows it.
    UINT format = DT_NOCLIP;
    if (horizontal_alignment == align_centre)
        format |= DT_CENTER;
    else if (horizontal_alignment == align_right)
        format |= DT_RIGHT;
    if (word_wrap) return format | DT_WORDBREAK | DT_VCENTER;
    format |= DT_SINGLELINE;
    if (vertical_alignment == align_middle)
        format |= DT_VCENTER;
    else if (vertical_alignment == align_bottom)
        format |= DT_BOTTOM;
    return format;
}

std::vector<text_pass> label_text_passes(int text_effect, const RECT& client, COLORREF text_colour) {
    auto moved = [&](int by) { return RECT{client.left + by, client.top + by, client.right + by, client.bottom + by}; };
    constexpr COLORREF white = 0xFFFFFF, black = 0x000000;
    switch (text_effect) {
    case text_effect_raised: return {{moved(1), white}, {client, text_colour}};
    case text_effect_sunken: return {{client, white}, {moved(1), text_colour}};
    case text_effect_shadowed: return {{moved(2), black}, {client, text_colour}};
    default: return {{client, text_colour}};
    }
}

std::optional<LOGFONTA> label_font_record(const std::string& setting) {
    LOGFONTA record;
    if (setting.size() != sizeof record) return std::nullopt;
    std::memcpy(&record, setting.data(), sizeof record);
    // The face is asked for by name alone, whatever character set and precision the record was saved with.
    record.lfCharSet = DEFAULT_CHARSET;
    record.lfOutPrecision = OUT_DEFAULT_PRECIS;
    record.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    record.lfQuality = PROOF_QUALITY;
    record.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    return record;
}
