// The `Label` unit kind: a child window that paints a background and a text, and handles no input itself
// (the shell's pre-translation raises its mouse events).
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "shell/wide_text.h"
#include "ui/gdi_scope.h"
#include "ui/kind_class.h"
#include "ui/label_rules.h"
#include "ui/label_settings.h"
#include "ui/setting_lists.h"
#include "ui/unit_kinds.h"
#include "ui/window_state.h"

namespace {

const char label_class[] = "XiaomianLabel";

struct label {
    HWND hwnd = nullptr;
    label_settings settings;
    uint32_t window_id = 0;
    uint32_t unit_id = 0;
    // Converted once, as the label is made: a paint has nothing left to convert, so none can come out
    // without its text. The label's GBK text is drawn through the wide call: read back through an ANSI call
    // it would pass the system's code page, which on another than 936 garbles it.
    wide_text text;
    std::optional<LOGFONTW> font;  // none: the default GUI font
};

LRESULT CALLBACK label_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
using label_state = window_state<label, label_proc>;

COLORREF background_colour(const label_settings& s) {
    // Looked up at every paint, so a change of system colours shows at the next one.
    return s.background_colour == default_colour_marker ? GetSysColor(COLOR_BTNFACE) : COLORREF(s.background_colour);
}

// Not drawn: the gradient frame, the background picture and the gradient background.
void paint(label* l) {
    HWND hwnd = l->hwnd;
    const label_settings& s = l->settings;
    paint_scope paint(hwnd);
    HDC dc = paint.dc();
    RECT clip;
    if (GetClipBox(dc, &clip) == NULLREGION || IsRectEmpty(&clip)) return;
    RECT client;
    GetClientRect(hwnd, &client);

    RECT painted;
    IntersectRect(&painted, &clip, &client);
    SelectClipRgn(dc, gdi_object<HRGN>(CreateRectRgnIndirect(&painted)).get());  // the DC keeps a copy
    FillRect(dc, &painted, gdi_object<HBRUSH>(CreateSolidBrush(background_colour(s))).get());

    if (l->text.empty()) return;

    // Made at every paint and deleted at its end: the layer keeps the realised face, so making it again is a look-up.
    gdi_object<HFONT> made;
    if (l->font) made = gdi_object<HFONT>(CreateFontIndirectW(&*l->font));
    selected_object font(dc, made ? made.get() : GetStockObject(DEFAULT_GUI_FONT));

    UINT format = label_text_format(s.horizontal_alignment, s.word_wrap, s.vertical_alignment);
    SetBkMode(dc, TRANSPARENT);
    for (text_pass pass : label_text_passes(s.text_effect, client, s.text_colour)) {
        SetTextColor(dc, pass.colour);
        DrawTextW(dc, l->text.c_str(), -1, &pass.rect, format);
    }
}

LRESULT CALLBACK label_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) label_state::take(hwnd, lparam);
    label* l = label_state::of(hwnd);
    if (!l) return DefWindowProcA(hwnd, message, wparam, lparam);
    switch (message) {
    case WM_PAINT: paint(l); return 0;
    case WM_NCDESTROY: label_state::free(hwnd); return DefWindowProcA(hwnd, message, wparam, lparam);
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

// What the label draws, converted; false when the system could not convert it.
bool convert_for_drawing(label& l) {
    std::optional<wide_text> text = wide_from_gbk(l.settings.text.c_str());
    if (!text) return false;
    l.text = std::move(*text);
    if (std::optional<LOGFONTA> record = label_font_record(l.settings.font)) {
        l.font = wide_font_record(*record);
        if (!l.font) return false;
    }
    return true;
}

HWND create_label(const unit_creation& c) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!register_kind_class(label_class, label_proc)) return nullptr;
    auto state = std::make_unique<label>(label{nullptr, read_label_settings(c.unit), c.window_id, c.unit_id, {}, {}});
    std::optional<wide_text> class_name = wide_from_ansi(label_class);
    if (!class_name || !convert_for_drawing(*state)) return nullptr;
    const wide_text& text = state->text;  // the window's, once it has taken the state
    const label_settings& settings = state->settings;
    HWND hwnd =
        CreateWindowExW(0, class_name->c_str(), text.c_str(), c.style_bits | WS_CHILD | WS_CLIPSIBLINGS, c.left, c.top,
                        c.width, c.height, c.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.control_id)),
                        instance, label_state::hand_over(state));
    if (!hwnd) return nullptr;

    label_styles styles = label_border_styles(settings.border_style, DWORD(GetWindowLongA(hwnd, GWL_STYLE)),
                                              DWORD(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    SetWindowLongA(hwnd, GWL_EXSTYLE, LONG(styles.ex_style));
    SetWindowLongA(hwnd, GWL_STYLE, LONG(styles.style));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    return hwnd;
}

}  // namespace

const unit_kind label_kind{.name = "Label",
                           .settings = label_setting_types,
                           .setting_count = label_setting_count,
                           .create = create_label,
                           .show = nullptr,
                           .pre_translate = nullptr,
                           .visual = true};
