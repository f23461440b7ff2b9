// Input injected as if from the hardware: SendInput and SetCursorPos become raw input, queued exactly as
// a display's input is.
#include <algorithm>

#include "platform/system_state.h"
#include "platform/win32.h"

namespace {

POINT clamped_to_screen(POINT p) {
    SIZE screen = display().screen_size();
    return POINT{std::clamp<LONG>(p.x, 0, screen.cx - 1), std::clamp<LONG>(p.y, 0, screen.cy - 1)};
}

RawInput pointer_input(RawInput::Kind kind, POINT at, DWORD time, int button = 0) {
    if (kind == RawInput::Kind::pointer_move) display().move_pointer(at);
    RawInput input;
    input.kind = kind;
    input.screen = at;
    input.button = button;
    input.time = time;
    return input;
}

void post_pointer(RawInput::Kind kind, POINT at, DWORD time, int button = 0) {
    post_raw_input(pointer_input(kind, at, time, button));
}

// Where a mouse input moves the pointer: absolute coordinates span the screen in 65536 steps; relative
// ones are pixels, without acceleration.
POINT mouse_position(const MOUSEINPUT& mi) {
    POINT at = sys().cursor_pos;
    if (!(mi.dwFlags & MOUSEEVENTF_MOVE)) return at;
    if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
        SIZE screen = display().screen_size();
        return clamped_to_screen(
            POINT{LONG((long long)mi.dx * screen.cx / 65536), LONG((long long)mi.dy * screen.cy / 65536)});
    }
    return clamped_to_screen(POINT{at.x + mi.dx, at.y + mi.dy});
}

void send_mouse(const MOUSEINPUT& mi) {
    DWORD time = mi.time ? mi.time : display().now_ms();
    POINT at = mouse_position(mi);
    if (mi.dwFlags & MOUSEEVENTF_MOVE) post_pointer(RawInput::Kind::pointer_move, at, time);
    struct Button {
        DWORD flag;
        RawInput::Kind kind;
        int button;
    };
    static const Button buttons[] = {
        {MOUSEEVENTF_LEFTDOWN, RawInput::Kind::button_down, 0},
        {MOUSEEVENTF_LEFTUP, RawInput::Kind::button_up, 0},
        {MOUSEEVENTF_RIGHTDOWN, RawInput::Kind::button_down, 1},
        {MOUSEEVENTF_RIGHTUP, RawInput::Kind::button_up, 1},
    };
    for (const Button& b : buttons)
        if (mi.dwFlags & b.flag) post_pointer(b.kind, at, time, b.button);
    if (mi.dwFlags & MOUSEEVENTF_WHEEL) {
        RawInput input;
        input.kind = RawInput::Kind::wheel;
        input.screen = at;
        input.wheel_delta = int(mi.mouseData);
        input.time = time;
        post_raw_input(input);
    }
}

void send_key(const KEYBDINPUT& ki) {
    RawInput input;
    input.kind = ki.dwFlags & KEYEVENTF_KEYUP ? RawInput::Kind::key_up : RawInput::Kind::key_down;
    input.virtual_key = ki.wVk;
    input.scan_code = ki.wScan;
    input.extended = (ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0;
    input.time = ki.time ? ki.time : display().now_ms();
    post_raw_input(input);
}

}  // namespace

UINT SendInput(UINT count, LPINPUT inputs, int size) {
    if (!inputs || size != int(sizeof(INPUT))) return 0;
    UINT sent = 0;
    for (; sent < count; ++sent) {
        const INPUT& in = inputs[sent];
        if (in.type == INPUT_MOUSE)
            send_mouse(in.mi);
        else if (in.type == INPUT_KEYBOARD)
            send_key(in.ki);
        else
            break;
    }
    return sent;
}

BOOL SetCursorPos(int x, int y) {
    // Windows reports the move even when the pointer is already there.
    RawInput input = pointer_input(RawInput::Kind::pointer_move, clamped_to_screen(POINT{x, y}), display().now_ms());
    input.placed = true;
    post_raw_input(input);
    return TRUE;
}
