#include "ui/label_rules.h"

#include <cstring>

label_styles label_border_styles(int border_style, DWORD style, DWORD ex_style) {
    ex_style &= ~DWORD(WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE);
    style &= ~DWORD(WS_BORDER);
    switch (border_style) {
    case 1: ex_style |= WS_EX_CLIENTEDGE; break;
    case 2: ex_style |= WS_EX_DLGMODALFRAME; break;
    case 3: ex_style |= WS_EX_STATICEDGE; break;
    case 4: ex_style |= WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME; break;
    case 5: style |= WS_BORDER; break;
    default: break;  // 0 none; 6 the gradient frame, which is painted, not a window border
    }
    return label_styles{style, ex_style};
}

UINT label_text_format(int horizontal_alignment, bool word_wrap, int vertical_alignment) {
    // Never DT_NOPREFIX: an "&" in the text underlines the next character.
    UINT format = DT_NOCLIP;
    if (horizontal_alignment == 1) format |= DT_CENTER;
    else if (horizontal_alignment == 2) format |= DT_RIGHT;
    if (word_wrap) return format | DT_WORDBREAK | DT_VCENTER;
    format |= DT_SINGLELINE;
    if (vertical_alignment == 1) format |= DT_VCENTER;
    else if (vertical_alignment == 2) format |= DT_BOTTOM;
    return format;
}

std::vector<text_pass> label_text_passes(int text_effect, const RECT& client, COLORREF text_colour) {
    auto moved = [&](int by) { return RECT{client.left + by, client.top + by, client.right + by, client.bottom + by}; };
    constexpr COLORREF white = 0xFFFFFF, black = 0x000000;
    switch (text_effect) {
    case 1: return {{moved(1), white}, {client, text_colour}};   // raised
    case 2: return {{client, white}, {moved(1), text_colour}};   // sunken
    case 3: return {{moved(2), black}, {client, text_colour}};   // shadowed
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
