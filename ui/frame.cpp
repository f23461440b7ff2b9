// The main window frame: class, styles, placement, icons, painting, its keys, pointer and closing.
#include "ui/frame.h"

#include <memory>
#include <optional>

#include "shell/shell.h"
#include "shell/wide_text.h"
#include "ui/frame_style.h"
#include "ui/gdi_scope.h"
#include "ui/kind_class.h"
#include "ui/setting_choices.h"
#include "ui/setting_lists.h"
#include "ui/window_state.h"

namespace {

const char default_frame_class[] = "XiaomianFrame";

struct frame {
    HWND hwnd = nullptr;
    const unit_description* unit = nullptr;
    uint32_t window_id = 0;
    uint32_t unit_id = 0;
    bool activated_before = false;
    HWND focus_when_deactivated = nullptr;
};

LRESULT CALLBACK frame_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
using frame_state = window_state<frame, frame_proc>;

frame* frame_of(HWND hwnd) { return frame_state::of(hwnd); }

void notify(frame* f, int32_t event) {
    event_record record;
    record.window_id = f->window_id;
    record.unit_id = f->unit_id;
    record.event = event;
    raise_event(record);
}

// Close queries may refuse: a handler that gives 0 (false) keeps the window.
bool close_allowed(frame* f) {
    event_record record;
    record.window_id = f->window_id;
    record.unit_id = f->unit_id;
    record.event = frame_event_close_query;
    return !(raise_event(record) && record.result_present && record.result == 0);
}

frame_style_settings style_settings(const unit_description& u, DWORD base, bool has_owner) {
    frame_style_settings s;
    s.base_style = base;
    s.has_title = !u.bytes(window_title).empty();
    s.control_box = u.flag(window_control_box);
    s.border_style = u.number(window_border_style);
    s.maximize_box = u.flag(window_maximize_box);
    s.minimize_box = u.flag(window_minimize_box);
    s.start_position = u.number(window_start_position);
    s.has_owner = has_owner;
    s.show_in_taskbar = u.flag(window_show_in_taskbar);
    return s;
}

COLORREF background_colour(const frame* f) {
    uint32_t colour = uint32_t(f->unit->number(window_background_colour));
    return colour == default_colour_marker ? GetSysColor(COLOR_BTNFACE) : COLORREF(colour);
}

void paint(frame* f) {
    paint_scope paint(f->hwnd);
    RECT box;
    if (GetClipBox(paint.dc(), &box) == NULLREGION || IsRectEmpty(&box)) return;
    gdi_object<HRGN> region(CreateRectRgnIndirect(&box));
    // The system colour is looked up at every paint, so a colour change shows at the next one.
    gdi_object<HBRUSH> brush(CreateSolidBrush(background_colour(f)));
    FillRgn(paint.dc(), region.get(), brush.get());
}

// The unit whose window is under the pointer; the frame itself counts only inside its client area.
LRESULT set_cursor(frame* f, WPARAM wparam, LPARAM lparam) {
    HWND under = reinterpret_cast<HWND>(wparam);
    if (under == f->hwnd && SHORT(LOWORD(lparam)) != HTCLIENT)
        return DefWindowProcA(f->hwnd, WM_SETCURSOR, wparam, lparam);
    const loaded_unit* unit = find_unit_by_window(under);
    if (unit && unit->cursor) {
        SetCursor(unit->cursor);
        return TRUE;
    }
    if (under != f->hwnd) return FALSE;  // the control's own class cursor applies
    return DefWindowProcA(f->hwnd, WM_SETCURSOR, wparam, lparam);
}

void give_focus_to_control(frame* f) {
    if (f->focus_when_deactivated && IsWindow(f->focus_when_deactivated) &&
        IsChild(f->hwnd, f->focus_when_deactivated)) {
        SetFocus(f->focus_when_deactivated);
        return;
    }
    // Otherwise the visible, enabled tab stop with the lowest focus order; none here keeps it on the frame.
    const loaded_unit* best = nullptr;
    for (const loaded_unit& u : window_units(f->hwnd)) {
        if (u.hwnd == f->hwnd || !u.unit->tab_stop || !IsWindowVisible(u.hwnd) || !IsWindowEnabled(u.hwnd)) continue;
        if (!best || u.unit->focus_order < best->unit->focus_order) best = &u;
    }
    if (best) SetFocus(best->hwnd);
}

void destroyed_for_good(HWND hwnd) {
    // The controls' cursors come from shared resources that stay loaded for the run; nothing to free.
    window_destroyed(hwnd);
    if (!program_windows_remain() && message_loop_entered()) PostQuitMessage(0);
    frame_state::free(hwnd);
}

// The frame's own handling, attached to its window by subclassing; CALLBACK (stdcall) as Windows calls it.
LRESULT CALLBACK frame_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    frame* f = frame_of(hwnd);
    if (!f) return DefWindowProcA(hwnd, message, wparam, lparam);
    switch (message) {
    case WM_PAINT: paint(f); return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills the background itself
    case WM_SETCURSOR: return set_cursor(f, wparam, lparam);
    case WM_SETFOCUS:
        notify(f, event_got_focus);
        if ((f = frame_of(hwnd))) give_focus_to_control(f);
        return 0;
    case WM_KILLFOCUS: notify(f, event_lost_focus); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            f->focus_when_deactivated = focus && IsChild(hwnd, focus) ? focus : nullptr;
            notify(f, frame_event_deactivated);
        } else {
            if (!f->activated_before) {
                f->activated_before = true;
                notify(f, frame_event_first_activated);
            }
            if ((f = frame_of(hwnd))) notify(f, frame_event_activated);
        }
        return DefWindowProcA(hwnd, message, wparam, lparam);
    case WM_MOVE: notify(f, frame_event_moved); return 0;
    case WM_SIZE: notify(f, frame_event_resized); return 0;
    case WM_SHOWWINDOW: notify(f, wparam ? frame_event_shown : frame_event_hidden); return 0;
    case WM_CLOSE:
        if (!close_allowed(f)) return 0;
        return DefWindowProcA(hwnd, message, wparam, lparam);
    case WM_QUERYENDSESSION: close_allowed(f); return TRUE;
    case WM_DESTROY: notify(f, frame_event_destroyed); return 0;
    case WM_NCDESTROY:
        DefWindowProcA(hwnd, message, wparam, lparam);
        destroyed_for_good(hwnd);
        return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

bool modifier_held() { return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0; }

bool is_modifier(WPARAM vk) { return vk == VK_CONTROL || vk == VK_SHIFT || vk == VK_MENU; }

bool pre_translate(HWND hwnd, MSG& msg) {
    frame* f = frame_of(hwnd);
    if (!f) return false;
    bool key_press = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool keyboard = key_press || msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR;
    if (keyboard && !IsWindowEnabled(msg.hwnd)) return false;
    if (key_press && msg.wParam == VK_ESCAPE && !is_modifier(msg.wParam) && !modifier_held() &&
        f->unit->flag(window_esc_closes)) {
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return true;
    }
    // drag_anywhere is off in this program's description, and dragging is not supported.
    return raise_common_events(msg);
}

HICON program_icon(int size) {
    // Loaded once, shared by every window, never destroyed.
    static HICON big = nullptr, small = nullptr;
    HICON& icon = size == 32 ? big : small;
    if (!icon)
        icon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    return icon;
}

std::string class_name_for(const unit_description& u) {
    std::string own(u.bytes(window_window_class_name));
    return own.empty() ? default_frame_class : own;
}

HWND create_frame(const unit_creation& c) {
    const unit_description& u = c.unit;
    std::string class_name = class_name_for(u);
    // The class keeps the default procedure, and one already registered under the name is reused: the
    // frame's own handling is attached to the window once it exists.
    if (!register_kind_class(class_name.c_str(), DefWindowProcA)) return nullptr;
    frame_style_settings settings = style_settings(u, c.style_bits, c.parent != nullptr);
    frame_styles styles = compute_frame_styles(settings);
    HWND owner = c.parent;
    if (styles.use_hidden_owner) owner = hidden_owner_window();
    int x = c.left, y = c.top;
    if (u.number(window_start_position) == start_centred) {
        POINT p =
            centred_position(SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, c.width, c.height);
        x = p.x;
        y = p.y;
    }
    auto state = std::make_unique<frame>();
    state->unit = &u;
    state->window_id = c.window_id;
    state->unit_id = c.unit_id;
    // The title is handed over in UTF-16 so that it shows on any system code page; the frame's procedure,
    // attached through the ANSI call, makes it an ANSI window all the same and keeps the title whole. One
    // the system cannot convert makes no window, rather than one without its title.
    const std::optional<wide_text> title = wide_from_gbk(std::string(u.bytes(window_title)).c_str());
    const std::optional<wide_text> wide_class = wide_from_ansi(class_name.c_str());
    if (!title || !wide_class) return nullptr;
    HWND hwnd = CreateWindowExW(styles.ex_style, wide_class->c_str(), title->c_str(), styles.style, x, y, c.width,
                                c.height, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hwnd) return nullptr;
    frame_state::subclass(hwnd, std::move(state));

    DWORD wanted = caption_bits(settings);
    DWORD actual = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
    if ((actual & caption_mask) != wanted) {
        SetWindowLongA(hwnd, GWL_STYLE, LONG((actual & ~caption_mask) | wanted));
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    RECT outer;
    GetWindowRect(hwnd, &outer);
    if (outer.right - outer.left != c.width || outer.bottom - outer.top != c.height)
        MoveWindow(hwnd, x, y, c.width, c.height, TRUE);

    // An icon of its own setting is not supported; the program's DEFAULT_ICON serves.
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(program_icon(32)));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(program_icon(16)));
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    return hwnd;
}

void show_frame(HWND hwnd) {
    frame* f = frame_of(hwnd);
    if (!f) return;
    int32_t start = f->unit->number(window_start_position);
    if (start == start_minimized) {
        ShowWindow(hwnd, SW_SHOWMINIMIZED);
    } else if (start == start_maximized && (GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME)) {
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    } else {
        ShowWindow(hwnd, SW_SHOW);
    }
}

}  // namespace

const unit_kind window_kind{.name = "window",
                            .settings = window_setting_types,
                            .setting_count = window_setting_count,
                            .create = create_frame,
                            .show = show_frame,
                            .pre_translate = pre_translate,
                            .visual = true};
