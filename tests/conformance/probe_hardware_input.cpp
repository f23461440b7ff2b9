// Input as the hardware gives it, injected with SendInput and SetCursorPos: which window each mouse
// event reaches (hit test, cursor, mouse activation, capture), double clicks by class and by time,
// the wheel to the focus, keys with their lParam flags, characters from TranslateMessage, system
// keys with Alt, Alt+F4, and the key, cursor and message state around them.
#include "tests/conformance/logging_window.h"

namespace {

DWORD base_time = 0;
DWORD clock_ms = 0;  // the stamp of the next input, given by the probe so that no result hangs on timing
HWND capture_on_press = nullptr;
// Moves the system makes itself (SetCursorPos, the move owed after ReleaseCapture) carry its own clock.
bool system_stamps = false;

// The window that answers WM_MOUSEACTIVATE itself, and its answer.
HWND answering_window = nullptr;
LRESULT mouse_activate_answer = 0;

bool input_hook(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (message == WM_NCHITTEST) {
        *result = DefWindowProcA(hwnd, message, wparam, lparam);
        trace("%s WM_NCHITTEST %d,%d -> %ld", handle_name(hwnd).c_str(), int(short(LOWORD(lparam))),
              int(short(HIWORD(lparam))), long(*result));
        return true;
    }
    if (message == WM_MOUSEACTIVATE && hwnd == answering_window) {
        *result = mouse_activate_answer;
        return true;
    }
    if (message == WM_SETCURSOR || message == WM_MOUSEACTIVATE) {
        // What the default procedure answers, parents' answers included.
        *result = DefWindowProcA(hwnd, message, wparam, lparam);
        trace("-> %ld", long(*result));
        return true;
    }
    if (message == WM_LBUTTONDOWN && hwnd == capture_on_press) {
        trace("SetCapture(%s)=%s", handle_name(hwnd).c_str(), handle_name(SetCapture(hwnd)).c_str());
        return false;
    }
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) trace("GetKeyState(key)<0=%d", GetKeyState(int(wparam)) < 0);
    return false;
}

bool is_input(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// Takes everything waiting; hardware messages also say when and where the system stamped them.
void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        bool posted_char = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
        if (is_input(msg.message) && !posted_char) {
            DWORD pos = GetMessagePos();
            std::string time = system_stamps ? "system's" : "+" + std::to_string(msg.time - base_time);
            trace("taken %s time=%s pos=%d,%d", handle_name(msg.hwnd).c_str(), time.c_str(), int(short(LOWORD(pos))),
                  int(short(HIWORD(pos))));
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void pump_system_stamped() {
    system_stamps = true;
    pump();
    system_stamps = false;
}

DWORD next_stamp(DWORD after_ms) {
    clock_ms += after_ms;
    return clock_ms;
}

// Absolute coordinates name the centre of the pixel, so that any rounding of the scale lands on it.
LONG normalised(int pixel, int extent) { return LONG((static_cast<long long>(2 * pixel + 1) * 65536) / (2 * extent)); }

INPUT mouse(DWORD flags, int x = 0, int y = 0, DWORD data = 0, DWORD after_ms = 10) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = normalised(x, GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = normalised(y, GetSystemMetrics(SM_CYSCREEN));
    in.mi.mouseData = data;
    in.mi.dwFlags = flags;
    in.mi.time = next_stamp(after_ms);
    return in;
}

INPUT key(WORD vk, WORD scan, DWORD flags = 0) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = scan;
    in.ki.dwFlags = flags;
    in.ki.time = next_stamp(10);
    return in;
}

void send(const char* what, INPUT in) {
    trace("-- %s", what);
    trace("SendInput=%u", SendInput(1, &in, sizeof in));
    pump();
}

void move(const char* what, int x, int y) { send(what, mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y)); }
void left_down(const char* what, DWORD after_ms = 10) { send(what, mouse(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, after_ms)); }
void left_up(const char* what) { send(what, mouse(MOUSEEVENTF_LEFTUP)); }

std::string cursor_name() {
    HCURSOR c = GetCursor();
    if (c == LoadCursorA(nullptr, IDC_ARROW)) return "arrow";
    if (c == LoadCursorA(nullptr, IDC_CROSS)) return "cross";
    return c ? "other" : "none";
}

void state() {
    POINT p{};
    GetCursorPos(&p);
    trace("%s cursor=%s at %ld,%ld", focus_state().c_str(), cursor_name().c_str(), long(p.x), long(p.y));
}

// Only whether keys are down: their toggle bits carry over from whatever pressed them before the probe.
void key_states(const char* what, int vk) {
    trace("%s: GetKeyState<0=%d GetAsyncKeyState<0=%d", what, GetKeyState(vk) < 0, GetAsyncKeyState(vk) < 0);
}

const char* double_click_class() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = logging_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_CROSS);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = "LoggedDoubleClicks";
    RegisterClassA(&wc);
    return wc.lpszClassName;
}

// A second press is a double click only strictly inside half the double-click extent of the first.
void double_click_rectangle() {
    static const POINT offsets[] = {{1, 0}, {2, 0}, {-2, 0}, {0, 1}, {0, 2}, {0, -2}, {1, 1}, {3, 0}};
    for (POINT offset : offsets) {
        trace("-- second press moved by %ld,%ld", long(offset.x), long(offset.y));
        move("back to the first press's point", 210, 130);
        left_down("first press, long after the last", 2000);
        left_up("release");
        move("moved", 210 + int(offset.x), 130 + int(offset.y));
        left_down("second press soon after");
        left_up("release");
    }
}

void mouse_part(HWND t, HWND p, HWND d, HWND u) {
    INPUT bad = mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 130, 130);
    trace("SendInput with a wrong size=%u", SendInput(1, &bad, sizeof bad - 1));
    trace("SendInput of no inputs=%u", SendInput(0, &bad, sizeof bad));
    pump();
    state();
    move("onto P", 130, 130);
    state();
    move("within P", 131, 132);
    move("onto D, whose class has its own cursor", 210, 130);
    state();

    left_down("press on D while T is inactive");
    state();
    key_states("LBUTTON held", VK_LBUTTON);
    left_up("release on D");
    key_states("LBUTTON released", VK_LBUTTON);
    left_down("second press on D soon after: a double click");
    left_up("release");
    left_down("third press soon after: a press again");
    left_up("release");
    left_down("press long after", 2000);
    left_up("release");

    double_click_rectangle();

    move("onto P", 130, 130);
    left_down("press on P");
    left_up("release");
    left_down("second press on P soon after: no double-click class");
    left_up("release");

    trace("-- SetCursorPos onto D");
    trace("SetCursorPos=%d", SetCursorPos(212, 131));
    pump_system_stamped();
    state();
    left_down("press on D after a press on P: another window, no double click");
    left_up("release");

    trace("-- capture");
    capture_on_press = p;
    move("onto P", 130, 130);
    left_down("press on P, which captures");
    capture_on_press = nullptr;
    state();
    move("outside every window, captured", 700, 600);
    move("over D, captured", 215, 135);
    left_up("release over D, captured");
    trace("SetCapture(D)=%s", handle_name(SetCapture(d)).c_str());
    pump();
    state();
    trace("ReleaseCapture=%d", ReleaseCapture());
    pump_system_stamped();
    state();
    trace("SetCapture(T)=%s", handle_name(SetCapture(t)).c_str());
    move("outside, captured by T", 20, 700);
    trace("ReleaseCapture=%d", ReleaseCapture());
    pump_system_stamped();
    state();

    trace("-- a window that answers WM_MOUSEACTIVATE itself");
    struct Answer {
        const char* what;
        LRESULT answer;
    };
    for (Answer a :
         {Answer{"no activation, the press eaten", MA_NOACTIVATEANDEAT}, Answer{"no activation", MA_NOACTIVATE},
          Answer{"activation, the press eaten", MA_ACTIVATEANDEAT}}) {
        trace("U answers: %s", a.what);
        answering_window = u;
        mouse_activate_answer = a.answer;
        move("onto U", 450, 150);
        left_down("press on U", 1000);
        left_up("release on U");
        state();
    }
    answering_window = nullptr;

    trace("-- right button");
    move("onto D", 210, 130);
    send("right press", mouse(MOUSEEVENTF_RIGHTDOWN));
    send("right release", mouse(MOUSEEVENTF_RIGHTUP));

    trace("-- wheel to the focus, in screen coordinates");
    trace("SetFocus(P)=%s", handle_name(SetFocus(p)).c_str());
    trace_excluded_sequence("Windows sends the wheel to the focus window, Wine to the window under the pointer", [] {
        send("wheel forward over D", mouse(MOUSEEVENTF_WHEEL, 0, 0, 120));
        send("wheel back two notches", mouse(MOUSEEVENTF_WHEEL, 0, 0, DWORD(-240)));
    });
    state();

    trace("-- button flags with Shift held");
    send("Shift down", key(VK_SHIFT, 0x2A));
    left_down("press on D with Shift");
    left_up("release");
    send("Shift up", key(VK_SHIFT, 0x2A, KEYEVENTF_KEYUP));
}

void key_part(HWND t, HWND p) {
    trace("-- keys to the focus P");
    SetFocus(p);
    INPUT a_down = key('A', 0x1E);
    trace("SendInput A down=%u", SendInput(1, &a_down, sizeof a_down));
    key_states("A sent, not yet taken", 'A');
    pump();
    key_states("A taken", 'A');
    send("A down again: a repeat", key('A', 0x1E));
    send("A up", key('A', 0x1E, KEYEVENTF_KEYUP));
    key_states("A up taken", 'A');
    send("Shift down", key(VK_SHIFT, 0x2A));
    send("A with Shift", key('A', 0x1E));
    send("A up", key('A', 0x1E, KEYEVENTF_KEYUP));
    send("Shift up", key(VK_SHIFT, 0x2A, KEYEVENTF_KEYUP));
    send("Esc down", key(VK_ESCAPE, 0x01));
    send("Esc up", key(VK_ESCAPE, 0x01, KEYEVENTF_KEYUP));

    trace("-- Alt");
    send("Alt down", key(VK_MENU, 0x38));
    key_states("Alt", VK_MENU);
    send("A with Alt", key('A', 0x1E));
    send("A up with Alt", key('A', 0x1E, KEYEVENTF_KEYUP));
    send("Alt up", key(VK_MENU, 0x38, KEYEVENTF_KEYUP));

    send("Alt down alone", key(VK_MENU, 0x38));
    send("Alt up alone", key(VK_MENU, 0x38, KEYEVENTF_KEYUP));

    trace("-- keys while nothing has the focus go to the active window");
    trace("SetFocus(0)=%s", handle_name(SetFocus(nullptr)).c_str());
    state();
    send("A down", key('A', 0x1E));
    send("A up", key('A', 0x1E, KEYEVENTF_KEYUP));

    trace("-- Alt+F4 closes T");
    SetFocus(t);
    send("Alt down", key(VK_MENU, 0x38));
    send("F4 with Alt", key(VK_F4, 0x3E));
    trace("IsWindow(T)=%d", IsWindow(t));
    state();
    send("F4 up", key(VK_F4, 0x3E, KEYEVENTF_KEYUP));
    send("Alt up", key(VK_MENU, 0x38, KEYEVENTF_KEYUP));
}

}  // namespace

void run_probe() {
    // Erasing is not what is asked here.
    leave_out_message(WM_ERASEBKGND);
    set_message_hook(input_hook);
    base_time = GetTickCount();
    clock_ms = base_time;
    // The pointer starts over nothing, wherever it was left, and goes back there for the probes after.
    POINT was{};
    GetCursorPos(&was);
    trace("SetCursorPos=%d", SetCursorPos(20, 20));
    pump();
    HWND t = make_window("T", 0, WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    HWND p = make_window("P", 0, WS_CHILD | WS_VISIBLE, 10, 10, 80, 60, t);
    HWND d = make_window_of_class(double_click_class(), "D", 0, WS_CHILD | WS_VISIBLE, 100, 10, 80, 60, t);
    HWND u = make_window("U", 0, WS_POPUP | WS_VISIBLE, 400, 100, 100, 100);
    pump();
    state();
    mouse_part(t, p, d, u);
    key_part(t, p);
    DestroyWindow(u);
    pump();
    SetCursorPos(was.x, was.y);
    pump();
}
