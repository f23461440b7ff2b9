// The thread's message queue: posted messages, then quit, then input, then paint, as Windows orders them.
#include "platform/user/input_queue.h"
#include "platform/system_state.h"
#include "platform/user/top_level_surfaces.h"
#include "platform/user/update_region.h"
#include "platform/win32.h"

namespace {

MSG make_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return MSG{hwnd, message, wparam, lparam, display().now_ms(), sys().cursor_pos};
}

bool take_message(MSG* msg, bool remove) {
    SystemState& s = sys();
    for (;;) {
        if (!s.posted.empty()) {
            *msg = s.posted.front();
            if (remove) s.posted.pop_front();
            return true;
        }
        if (s.quit_posted) {
            *msg = make_message(nullptr, WM_QUIT, WPARAM(s.quit_code), 0);
            if (remove) s.quit_posted = false;
            return true;
        }
        if (s.pending_input || s.raw_input.empty()) break;
        QueuedInput input = s.raw_input.front();
        s.raw_input.pop_front();
        MSG converted{};
        if (convert_raw_input(input, &converted)) s.pending_input = converted;
    }
    if (!s.pending_input) {
        MSG owed{};
        if (convert_owed_mouse_move(&owed)) s.pending_input = owed;
    }
    if (s.pending_input) {
        *msg = *s.pending_input;
        if (remove) {
            s.pending_input.reset();
            apply_input_message(*msg);
        }
        return true;
    }
    if (WindowObject* w = window_needing_paint()) {
        *msg = make_message(w->handle, WM_PAINT, 0, 0);
        if (remove) w->internal_paint = false;  // asked for once, given once
        return true;
    }
    return false;
}

void note_taken(const MSG& msg) {
    sys().message_time = msg.time;
    sys().message_pos = msg.pt;
}

}  // namespace

void post_raw_input(const RawInput& input) {
    if (std::optional<QueuedInput> queued = note_arrival(input)) sys().raw_input.push_back(*queued);
}

BOOL GetMessageA(LPMSG msg, HWND, UINT, UINT) {
    if (!msg) return -1;  // Windows fails the call rather than wait for a message it cannot give
    for (;;) {
        if (sys().raw_input.empty()) display().wait_for_input(0);
        if (take_message(msg, true)) {
            note_taken(*msg);
            return msg->message != WM_QUIT;
        }
        present_surfaces();
        display().wait_for_input(-1);
    }
}

BOOL PeekMessageA(LPMSG msg, HWND, UINT, UINT, UINT remove) {
    if (!msg) return FALSE;
    if (sys().raw_input.empty()) display().wait_for_input(0);
    if (take_message(msg, (remove & PM_REMOVE) != 0)) {
        if (remove & PM_REMOVE) note_taken(*msg);
        return TRUE;
    }
    present_surfaces();
    return FALSE;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd && !window_object(hwnd)) return FALSE;
    sys().posted.push_back(make_message(hwnd, message, wparam, lparam));
    return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    WindowObject* w = window_object(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, message, wparam, lparam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return proc ? proc(hwnd, message, wparam, lparam) : 0;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exit_code) {
    sys().quit_posted = true;
    sys().quit_code = exit_code;
}

LONG GetMessageTime() { return LONG(sys().message_time); }

DWORD GetMessagePos() { return DWORD(MAKELONG(sys().message_pos.x, sys().message_pos.y)); }

namespace {

// The character a key gives on a US layout, or 0 for keys that give none.
int character_for_key(int vk, bool shift, bool ctrl) {
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return vk - 'A' + 1;
        return shift ? vk : vk - 'A' + 'a';
    }
    if (vk >= '0' && vk <= '9' && !ctrl) return vk;
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return '\t';
    default: return 0;
    }
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
        return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    }
    int ch = character_for_key(int(msg->wParam), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
    if (ch) PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, WPARAM(ch), msg->lParam);
    return TRUE;
}
