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

// Which messages a call asks for: by window (none: any; -1: the thread's own, which have none; else the
// window and its descendants) and by range (0 to 0: any; a range given backwards holds nothing).
struct MessageFilter {
    HWND hwnd = nullptr;
    UINT first = 0, last = 0;

    bool valid() const { return !hwnd || hwnd == thread_only() || window_object(hwnd); }
    bool window_matches(HWND target) const {
        if (!hwnd) return true;
        if (hwnd == thread_only()) return target == nullptr;
        return target == hwnd || IsChild(hwnd, target);
    }
    bool range_matches(UINT message) const {
        return (first == 0 && last == 0) || (first <= message && message <= last);
    }
    bool matches(const MSG& m) const { return window_matches(m.hwnd) && range_matches(m.message); }
    static HWND thread_only() { return reinterpret_cast<HWND>(-1); }
};

bool take_posted(MSG* msg, bool remove, const MessageFilter& filter) {
    auto& posted = sys().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!filter.matches(*it)) continue;
        *msg = *it;
        if (remove) posted.erase(it);
        return true;
    }
    return false;
}

// Raw input becomes messages one at a time, in order: the next one waits until the last is taken. A
// window manager's event becomes a posted message instead, or nothing.
void convert_one_raw_input() {
    SystemState& s = sys();
    QueuedInput input = s.raw_input.front();
    s.raw_input.pop_front();
    MSG converted{};
    if (convert_raw_input(input, &converted)) {
        s.pending_input = converted;
        s.pending_state_key = input.state_key;
    }
}

bool take_input(MSG* msg, bool remove, const MessageFilter& filter) {
    SystemState& s = sys();
    MSG owed{};
    if (!s.pending_input && convert_owed_mouse_move(&owed)) {
        s.pending_input = owed;
        s.pending_state_key = 0;
    }
    if (!s.pending_input || !filter.matches(*s.pending_input)) return false;
    *msg = *s.pending_input;
    if (remove) {
        s.pending_input.reset();
        apply_input_message(*msg, s.pending_state_key);
    }
    return true;
}

bool take_paint(MSG* msg, bool remove, const MessageFilter& filter) {
    if (filter.hwnd == MessageFilter::thread_only() || !filter.range_matches(WM_PAINT)) return false;
    WindowObject* w = window_needing_paint(filter.hwnd);
    if (!w) return false;
    *msg = make_message(w->handle, WM_PAINT, 0, 0);
    if (remove) w->internal_paint = false;  // asked for once, given once
    return true;
}

// WM_QUIT comes after the posted messages asked for, whatever the filter asks; raw input is converted
// only while nothing is posted, as what it posts comes first.
bool take_message(MSG* msg, bool remove, const MessageFilter& filter) {
    SystemState& s = sys();
    for (;;) {
        if (take_posted(msg, remove, filter)) return true;
        if (s.quit_posted) {
            *msg = make_message(nullptr, WM_QUIT, WPARAM(s.quit_code), 0);
            if (remove) s.quit_posted = false;
            return true;
        }
        if (s.pending_input || s.raw_input.empty()) break;
        convert_one_raw_input();
    }
    return take_input(msg, remove, filter) || take_paint(msg, remove, filter);
}

void note_taken(const MSG& msg) {
    sys().message_time = msg.time;
    sys().message_pos = msg.pt;
}

}  // namespace

void post_raw_input(const RawInput& input) {
    if (std::optional<QueuedInput> queued = note_arrival(input)) sys().raw_input.push_back(*queued);
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    // Without a record, or with a window that is none, Windows fails the call rather than wait for a
    // message it cannot give, though it takes one that is waiting, as PeekMessageA does.
    MessageFilter filter{hwnd, first, last};
    if (!msg || !filter.valid()) {
        PeekMessageA(nullptr, hwnd, first, last, PM_REMOVE);
        return -1;
    }
    for (;;) {
        if (sys().raw_input.empty()) display().wait_for_input(0);
        if (take_message(msg, true, filter)) {
            note_taken(*msg);
            return msg->message != WM_QUIT;
        }
        present_surfaces();
        display().wait_for_input(-1);
    }
}

// Without a record to fill the call fails, but what it takes is gone all the same, as on Windows; with a
// window that is none it takes nothing.
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    MessageFilter filter{hwnd, first, last};
    if (!filter.valid()) return FALSE;
    MSG unseen{};
    MSG* into = msg ? msg : &unseen;
    if (sys().raw_input.empty()) display().wait_for_input(0);
    if (take_message(into, (remove & PM_REMOVE) != 0, filter)) {
        if (remove & PM_REMOVE) note_taken(*into);
        return msg != nullptr;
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

// The character a key gives on a US layout, or 0 for keys that give none; Ctrl with Alt is the layout's
// AltGr, which gives nothing on a US layout.
int character_for_key(int vk, bool shift, bool ctrl, bool alt) {
    if (ctrl && alt) return 0;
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
    int ch = character_for_key(int(msg->wParam), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                               GetKeyState(VK_MENU) < 0);
    if (ch) PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, WPARAM(ch), msg->lParam);
    return TRUE;
}
