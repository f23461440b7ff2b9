// Raw input into messages: mouse routing by capture or hit test, double clicks, keys, and the key state.
#include <cstdlib>
#include <optional>

#include "platform/user/activation.h"
#include "platform/user/hit_test.h"
#include "platform/user/input_queue.h"
#include "platform/user/resource_table.h"
#include "platform/system_state.h"
#include "platform/user/top_level_surfaces.h"
#include "platform/user/update_region.h"
#include "platform/win32.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_tree.h"

namespace {

// Where a pointer that left every native window is taken to be: outside anything, within 16 bits of any client.
constexpr POINT nowhere{-30000, -30000};

bool async_down(int vk) { return (sys().async_keys[vk] & 0x80) != 0; }

void set_key(BYTE* keys, int vk, bool down) {
    if (down) {
        if (!(keys[vk] & 0x80)) keys[vk] ^= 0x01;  // toggle on each fresh press
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= 0x7F;
    }
}

// The key whose state a key event changes: a sided modifier as given, the side a generic one stands for
// (Ctrl and Alt by the extended flag, Shift by the right key's scan code), any other key itself.
int state_key_of(const RawInput& input) {
    switch (int vk = input.virtual_key & 0xFF) {
    case VK_SHIFT: return (input.scan_code & 0xFF) == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return input.extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return input.extended ? VK_RMENU : VK_LMENU;
    default: return vk;
    }
}

// The key windows hear of: a sided modifier as its generic key.
int generic_key(int vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

// Sets a key; a sided modifier's generic key is down while either side is (each right key follows its left).
void set_key_with_sides(BYTE* keys, int state_key, bool down) {
    set_key(keys, state_key, down);
    int generic = generic_key(state_key);
    if (generic == state_key) return;
    int left = state_key & ~1;
    set_key(keys, generic, ((keys[left] | keys[left + 1]) & 0x80) != 0);
}

int button_vk(int button) { return button == 0 ? VK_LBUTTON : button == 1 ? VK_RBUTTON : VK_MBUTTON; }

WPARAM mouse_key_flags() {
    WPARAM flags = 0;
    if (async_down(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (async_down(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (async_down(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (async_down(VK_SHIFT)) flags |= MK_SHIFT;
    if (async_down(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

LPARAM client_lparam(WindowObject* w, POINT screen) {
    POINT o = client_origin_on_screen(w);
    return MAKELPARAM(WORD(SHORT(screen.x - o.x)), WORD(SHORT(screen.y - o.y)));
}

// The window that gets a mouse event, and its hit-test code, or null.
WindowObject* mouse_target(POINT screen, int* hit) {
    if (HWND capture = sys().capture) {
        *hit = HTCLIENT;
        return window_object(capture);
    }
    return window_object(window_hit(screen, hit));
}

// Without capture, the window under the pointer chooses the cursor before it gets the mouse message.
bool offer_set_cursor(WindowObject* w, int hit, UINT mouse_message) {
    if (sys().capture) return true;
    if (!w) return false;
    WindowObject* root = root_window(w);
    if (root && (root->style & WS_DISABLED)) hit = HTERROR;
    SendMessageA(w->handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(w->handle),
                 MAKELPARAM(WORD(SHORT(hit)), mouse_message));
    return hit != HTERROR && window_object(w->handle) != nullptr;
}

UINT button_message(int button, bool down) {
    static const UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    return down ? downs[button] : ups[button];
}

// A second press within the double-click time and rectangle, on the same window, of a CS_DBLCLKS class;
// the rectangle's edge, half its extent away, is outside it, as Windows compares.
UINT double_click_or(UINT message, WindowObject* w, POINT screen, DWORD time) {
    ClickRecord& last = sys().last_click;
    bool dbl = last.hwnd == w->handle && last.message == message && time - last.time < GetDoubleClickTime() &&
               std::abs(screen.x - last.pt.x) < GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(screen.y - last.pt.y) < GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (dbl && (w->cls->wc.style & CS_DBLCLKS)) {
        last = {};
        return message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
    last = ClickRecord{w->handle, message, time, screen};
    return message;
}

// A press on a child tells each ancestor, up to the first child that asked not to, where it fell.
void notify_parents_of_press(WindowObject* w, UINT message, POINT screen) {
    HWND hwnd = w->handle;
    while ((w = window_object(hwnd)) && (w->style & WS_CHILD) && !(w->ex_style & WS_EX_NOPARENTNOTIFY)) {
        WindowObject* parent = parent_window(w);
        if (!parent) return;
        hwnd = parent->handle;
        POINT o = client_origin_on_screen(parent);
        SendMessageA(hwnd, WM_PARENTNOTIFY, MAKEWPARAM(message, 0),
                     MAKELPARAM(WORD(SHORT(screen.x - o.x)), WORD(SHORT(screen.y - o.y))));
    }
}

// A press on any window but the active one asks it whether to activate its top-level window and
// whether the press still reaches it. False when the press is eaten.
bool mouse_activate(WindowObject* w, int hit, UINT message) {
    if (w->handle == sys().active) return true;
    WindowObject* root = root_window(w);
    HWND top = root->handle;
    LRESULT answer =
        SendMessageA(w->handle, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(WORD(SHORT(hit)), message));
    bool activates = answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
    if (activates && (root = window_object(top)) && sys().active != top && !(root->style & WS_DISABLED))
        set_active_window(top, true);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

bool convert_pointer(const QueuedInput& queued, MSG* msg) {
    SystemState& s = sys();
    const RawInput& input = queued.raw;
    bool press = input.kind == RawInput::Kind::button_down;
    UINT message = WM_MOUSEMOVE;
    if (press || input.kind == RawInput::Kind::button_up) message = button_message(input.button, press);
    int hit = HTNOWHERE;
    WindowObject* w = mouse_target(input.screen, &hit);
    if (!w) return false;
    HWND hwnd = w->handle;
    bool eaten = false;
    if (press) {
        notify_parents_of_press(w, message, input.screen);
        if (!(w = window_object(hwnd))) return false;
        eaten = !mouse_activate(w, hit, message);
    }
    if (!offer_set_cursor(window_object(hwnd), hit, message)) return false;
    if (!(w = window_object(hwnd)) || eaten) return false;
    if (hit != HTCLIENT && !s.capture) return false;  // frames belong to the window manager here
    if (press) message = double_click_or(message, w, input.screen, input.time);
    *msg = MSG{hwnd, message, queued.mouse_keys, client_lparam(w, input.screen), input.time, input.screen};
    return true;
}

// The wheel goes to the focus window, as Windows documents, not by hit test; its position stays on the
// screen and its keys share the parameter with the turn.
bool convert_wheel(const QueuedInput& queued, MSG* msg) {
    SystemState& s = sys();
    HWND target = s.focus ? s.focus : s.active;
    if (!window_object(target)) return false;
    const RawInput& input = queued.raw;
    WPARAM wparam = MAKEWPARAM(WORD(queued.mouse_keys), WORD(SHORT(input.wheel_delta)));
    LPARAM lparam = MAKELPARAM(WORD(SHORT(input.screen.x)), WORD(SHORT(input.screen.y)));
    *msg = MSG{target, WM_MOUSEWHEEL, wparam, lparam, input.time, input.screen};
    return true;
}

// Keys with Alt held (but not Ctrl: Ctrl+Alt makes ordinary keys), F10, and every key while no window has
// the focus are system keys. Alt's own release is one while Alt went down as a system key and no other
// key made one since: the default procedure answers it with the menu.
bool system_key(const QueuedInput& queued, int vk, bool down) {
    SystemState& s = sys();
    bool alt_release = vk == VK_MENU && !down;
    bool system = alt_release ? s.alt_alone : (queued.alt_down && !queued.control_down) || vk == VK_F10;
    system = system || !s.focus;
    if (vk == VK_MENU)
        s.alt_alone = down && system;
    else if (system)
        s.alt_alone = false;
    return system;
}

bool convert_key(const QueuedInput& queued, MSG* msg) {
    SystemState& s = sys();
    const RawInput& input = queued.raw;
    bool down = input.kind == RawInput::Kind::key_down;
    int vk = generic_key(queued.state_key);
    HWND target = s.focus ? s.focus : s.active;
    if (!window_object(target)) {
        set_key_with_sides(s.key_state, queued.state_key, down);  // nobody gets it, but the state still changes
        return false;
    }
    bool system = system_key(queued, vk, down);
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lparam = 1 | (LPARAM(input.scan_code & 0xFF) << 16);
    if (input.extended) lparam |= LPARAM(1) << 24;
    if (queued.alt_down) lparam |= LPARAM(1) << 29;
    if (down ? queued.key_was_down : true) lparam |= LPARAM(1) << 30;
    if (!down) lparam |= LPARAM(DWORD(1) << 31);
    *msg = MSG{target, message, WPARAM(vk), lparam, input.time, input.screen};
    return true;
}

void convert_window_event(const RawInput& input) {
    WindowObject* w = window_for_surface(input.surface);
    if (!w) return;
    switch (input.kind) {
    case RawInput::Kind::close_request: PostMessageA(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case RawInput::Kind::expose: {
        RegionData area(input.rect);
        invalidate_client(w, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    }
    case RawInput::Kind::focus_in:
        if (sys().active != w->handle) set_active_window(w->handle);
        break;
    case RawInput::Kind::focus_out:
        if (sys().active == w->handle) set_active_window(nullptr);
        break;
    // What the window manager did becomes the system command Windows' own caption buttons give; a report
    // of the state the window is already in (the echo of the program's own ShowWindow) asks nothing.
    case RawInput::Kind::minimize:
        if (!w->is_iconic()) PostMessageA(w->handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case RawInput::Kind::restore:
        if (w->is_iconic()) PostMessageA(w->handle, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
    default: break;
    }
}

}  // namespace

std::optional<QueuedInput> note_arrival(const RawInput& input) {
    SystemState& s = sys();
    QueuedInput queued{input};
    switch (input.kind) {
    case RawInput::Kind::pointer_leave:
        queued.raw.screen = nowhere;
        s.cursor_pos = nowhere;
        break;
    case RawInput::Kind::button_down:
    case RawInput::Kind::button_up:
        set_key(s.async_keys, button_vk(input.button), input.kind == RawInput::Kind::button_down);
        [[fallthrough]];
    case RawInput::Kind::pointer_move:
        // A move that leaves the pointer where it was is no move, unless the program put it there.
        if (input.kind == RawInput::Kind::pointer_move && !input.placed && input.screen.x == s.cursor_pos.x &&
            input.screen.y == s.cursor_pos.y)
            return std::nullopt;
        s.cursor_pos = input.screen;
        break;
    case RawInput::Kind::key_down:
    case RawInput::Kind::key_up: {
        queued.raw.screen = s.cursor_pos;  // a key's message is stamped with where the pointer was
        queued.state_key = state_key_of(input);
        queued.key_was_down = async_down(queued.state_key);
        set_key_with_sides(s.async_keys, queued.state_key, input.kind == RawInput::Kind::key_down);
        queued.alt_down = async_down(VK_MENU);
        queued.control_down = async_down(VK_CONTROL);
        break;
    }
    default: break;
    }
    queued.mouse_keys = mouse_key_flags();
    return queued;
}

bool convert_raw_input(const QueuedInput& input, MSG* msg) {
    switch (input.raw.kind) {
    case RawInput::Kind::pointer_move:
    case RawInput::Kind::pointer_leave:
    case RawInput::Kind::button_down:
    case RawInput::Kind::button_up:
        sys().mouse_moved = false;  // real pointer input reaches the window under the pointer anyway
        return convert_pointer(input, msg);
    case RawInput::Kind::wheel: return convert_wheel(input, msg);
    case RawInput::Kind::key_down:
    case RawInput::Kind::key_up: return convert_key(input, msg);
    default: convert_window_event(input.raw); return false;
    }
}

bool convert_owed_mouse_move(MSG* msg) {
    SystemState& s = sys();
    if (!s.mouse_moved) return false;
    s.mouse_moved = false;
    if (s.cursor_pos.x == nowhere.x && s.cursor_pos.y == nowhere.y) return false;
    QueuedInput owed;
    owed.raw.kind = RawInput::Kind::pointer_move;
    owed.raw.screen = s.cursor_pos;
    owed.raw.time = display().now_ms();
    owed.mouse_keys = mouse_key_flags();
    return convert_pointer(owed, msg);
}

void apply_input_message(const MSG& msg, int state_key) {
    BYTE* keys = sys().key_state;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: set_key_with_sides(keys, state_key, true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: set_key_with_sides(keys, state_key, false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: set_key(keys, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: set_key(keys, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: set_key(keys, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: set_key(keys, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: set_key(keys, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: set_key(keys, VK_MBUTTON, false); break;
    default: break;
    }
}

HWND SetCapture(HWND hwnd) {
    SystemState& s = sys();
    HWND old = s.capture;
    if (!window_object(hwnd)) return old;
    if (old == hwnd) return old;
    s.capture = hwnd;
    if (old && window_object(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    SystemState& s = sys();
    HWND old = s.capture;
    if (!old) return TRUE;
    s.capture = nullptr;
    // As on Windows, the window now under the pointer hears of it (cursor and hover) without a real move.
    s.mouse_moved = true;
    if (window_object(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return sys().capture; }

SHORT GetKeyState(int vk) {
    BYTE k = sys().key_state[vk & 0xFF];
    return SHORT((k & 0x80 ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) { return SHORT(async_down(vk & 0xFF) ? 0x8000 : 0); }

BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    *point = sys().cursor_pos;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = sys().cursor;
    if (cursor == old) return old;
    sys().cursor = cursor;
    display().set_cursor(cursor_image(cursor));
    cursor_replaced(old);
    return old;
}

HCURSOR GetCursor() { return sys().cursor; }

UINT GetDoubleClickTime() { return 500; }
