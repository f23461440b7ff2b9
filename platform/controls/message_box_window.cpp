// The message box's window ("#32770"): its controls, its layout and its keys.
#include "platform/controls/message_box_window.h"

#include <algorithm>

#include "platform/text/font_realise.h"
#include "platform/gdi/gdi_object.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/controls/system_texts.h"
#include "platform/win32.h"
#include "platform/user/window_tree.h"

namespace {

// Windows 10's box at 96 dpi: the icon and text on the window colour, inset from the edges; the button
// row on a band of the button-face colour, its button at the right.
constexpr int margin = 24, icon_size = 32, icon_gap = 12;
constexpr int button_width = 88, button_height = 26, band_padding = 11;
constexpr int band_height = button_height + 2 * band_padding;
constexpr int min_client_width = 150;
constexpr UINT icon_mask = 0xF0;                       // MB_ICONERROR, MB_ICONWARNING... share these bits
constexpr LONG_PTR icon_id = 0x440, text_id = 0xFFFF;  // the controls' ids, as Wine gives them

constexpr DWORD box_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | DS_MODALFRAME;
constexpr DWORD box_ex_style = WS_EX_DLGMODALFRAME;

SIZE measure_text(LPCSTR text, HFONT font, int width) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return SIZE{0, 0};
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void fill(HDC dc, const RECT& r, int colour_index) { FillRect(dc, &r, GetSysColorBrush(colour_index)); }

void paint_background(HWND box, HDC dc) {
    RECT client;
    GetClientRect(box, &client);
    int band_top = client.bottom - band_height;
    fill(dc, RECT{0, 0, client.right, band_top}, COLOR_WINDOW);
    fill(dc, RECT{0, band_top, client.right, client.bottom}, COLOR_BTNFACE);
}

void end_box(HWND box, int result) {
    if (int* out = reinterpret_cast<int*>(GetWindowLongPtrA(box, GWLP_USERDATA))) *out = result;
}

HWND control(HWND box, const char* cls, LPCSTR text, DWORD style, const RECT& r, LONG_PTR id, HFONT font) {
    HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, box, reinterpret_cast<HMENU>(id), nullptr, nullptr);
    if (child && font) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

bool add_controls(HWND box, LPCSTR text, HFONT font, const MessageBoxLayout& layout) {
    if (!rect_empty(layout.icon)) {
        HWND icon = control(box, "Static", nullptr, SS_ICON, layout.icon, icon_id, nullptr);
        if (!icon) return false;
        SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_ERROR)), 0);
    }
    return control(box, "Static", text, WS_GROUP | SS_LEFT | SS_NOPREFIX, layout.text, text_id, font) &&
           control(box, "Button", text_ok_button, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, layout.button, IDOK, font);
}

}  // namespace

MessageBoxLayout lay_out_message_box(SIZE text, bool has_icon) {
    MessageBoxLayout layout;
    int text_left = margin;
    int upper = std::max(has_icon ? icon_size : 0, int(text.cy));
    if (has_icon) {
        layout.icon = RECT{margin, margin, margin + icon_size, margin + icon_size};
        text_left = margin + icon_size + icon_gap;
    }
    // Text shorter than the icon sits level with its middle, as Windows places a one-line message.
    int text_top = margin + (upper - int(text.cy)) / 2;
    layout.text = RECT{text_left, text_top, text_left + text.cx, text_top + text.cy};
    layout.band_top = margin + upper + margin;
    int width = std::max({min_client_width, int(layout.text.right) + margin, button_width + 2 * band_padding});
    layout.client = SIZE{width, layout.band_top + band_height};
    int button_top = layout.band_top + band_padding;
    int button_right = width - band_padding;
    layout.button = RECT{button_right - button_width, button_top, button_right, button_top + button_height};
    return layout;
}

int message_box_text_width(SIZE screen) { return std::max(200, int(screen.cx) * 3 / 8); }

// A box whose text cannot be drawn (no face could be had, with memory short) is no box at all.
bool font_draws(HFONT font) {
    FontObject* f = font_object(font);
    return f && or_on_no_memory(false, [&] { return realise_font(f->log).has_face(); });
}

HWND create_message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type, HFONT font, int* result) {
    if (!font_draws(font)) return nullptr;
    SIZE screen = display().screen_size();
    SIZE measured = measure_text(text, font, message_box_text_width(screen));
    MessageBoxLayout layout = lay_out_message_box(measured, (type & icon_mask) == MB_ICONERROR);
    FrameExtents frame = display().frame_extents(box_style, box_ex_style);
    int width = layout.client.cx + frame.left + frame.right, height = layout.client.cy + frame.top + frame.bottom;
    // Centred on the screen whatever the owner: so Wine places it with none, a hidden and a visible one.
    int x = std::max(0, int(screen.cx - width) / 2), y = std::max(0, int(screen.cy - height) / 2);
    HWND box = CreateWindowExA(box_ex_style, "#32770", caption, box_style, x, y, width, height, owner, nullptr, nullptr,
                               result);
    if (!box) return nullptr;
    if (!add_controls(box, text, font, layout)) {
        DestroyWindow(box);
        return nullptr;
    }
    return box;
}

bool message_box_key(HWND box, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !is_descendant_or_self(box, msg.hwnd)) return false;
    if (msg.wParam == VK_RETURN) {
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    }
    if (msg.wParam == VK_ESCAPE) {
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    return false;
}

LRESULT CALLBACK message_box_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpCreateParams));
        return DefWindowProcA(hwnd, message, wparam, lparam);
    case WM_ERASEBKGND: paint_background(hwnd, reinterpret_cast<HDC>(wparam)); return 1;
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_ACTIVATE:
        // The keyboard goes to the OK button whenever the box becomes active.
        if (LOWORD(wparam) != WA_INACTIVE) SetFocus(FindWindowExA(hwnd, nullptr, "Button", nullptr));
        return 0;
    case WM_COMMAND:
        // The only button is OK: Esc (IDCANCEL) and closing the box give OK too, as Windows' OK-only box does.
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) end_box(hwnd, IDOK);
        return 0;
    case WM_CLOSE: end_box(hwnd, IDOK); return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}
