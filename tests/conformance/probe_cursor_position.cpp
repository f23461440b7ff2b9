// SetCursorPos and relative SendInput moves over a table of targets: onto a window, onto the point
// the pointer is already at, off the screen (clamped), and a move of nothing; the messages each brings
// and where the pointer is after.
#include <string>

#include "tests/conformance/logging_window.h"

namespace {

void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The screen's far edges by name: the two systems' screens differ in size.
std::string coordinate(LONG value, int extent) {
    return value == extent - 1 ? std::string("edge") : std::to_string(value);
}

void where(const char* what) {
    POINT p{};
    GetCursorPos(&p);
    trace("%s: GetCursorPos %s,%s", what, coordinate(p.x, GetSystemMetrics(SM_CXSCREEN)).c_str(),
          coordinate(p.y, GetSystemMetrics(SM_CYSCREEN)).c_str());
}

void set_cursor(int x, int y) {
    BOOL answer = SetCursorPos(x, y);
    trace("-- SetCursorPos(%s,%s)=%d", coordinate(x, GetSystemMetrics(SM_CXSCREEN)).c_str(),
          coordinate(y, GetSystemMetrics(SM_CYSCREEN)).c_str(), answer);
    pump();
    where("after");
}

void move_by(int dx, int dy) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = dx;
    in.mi.dy = dy;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    trace("-- SendInput move by %d,%d=%u", dx, dy, SendInput(1, &in, sizeof in));
    pump();
    where("after");
}

}  // namespace

void run_probe() {
    leave_out_message(WM_ERASEBKGND);
    leave_out_message(WM_PAINT);
    POINT was{};
    GetCursorPos(&was);
    SetCursorPos(600, 600);
    HWND w = make_window("W", 0, WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    pump();
    trace("WM_MOUSEFIRST=%x WM_MOUSELAST=%x", unsigned(WM_MOUSEFIRST), unsigned(WM_MOUSELAST));
    set_cursor(150, 150);
    set_cursor(150, 150);
    set_cursor(160, 150);
    move_by(0, 0);
    move_by(5, 0);
    set_cursor(165, 150);
    set_cursor(-20, 5000);
    set_cursor(0, GetSystemMetrics(SM_CYSCREEN) - 1);
    set_cursor(150, 150);
    DestroyWindow(w);
    pump();
    SetCursorPos(was.x, was.y);
    pump();
}
