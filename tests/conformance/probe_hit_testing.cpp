// Which window a screen point falls on: z-order among siblings, disabled and hidden children, window
// regions, hidden top-level windows, points on no window; the default procedure's hit test.
#include "tests/conformance/logging_window.h"

namespace {

// A point on no other window falls on the desktop, whose handle is recognised here and printed by
// a fixed name.
std::string at(int x, int y) {
    HWND hwnd = WindowFromPoint(POINT{x, y});
    return hwnd && hwnd == GetDesktopWindow() ? "desktop" : handle_name(hwnd);
}

}  // namespace

void run_probe() {
    HWND p = make_window("P", 0, WS_POPUP, 100, 100, 200, 150);
    make_window("A", 0, WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, p);
    make_window("B", 0, WS_CHILD | WS_VISIBLE, 30, 30, 50, 50, p);
    make_window("D", 0, WS_CHILD | WS_VISIBLE | WS_DISABLED, 120, 10, 30, 30, p);
    make_window("H", 0, WS_CHILD, 120, 60, 30, 30, p);
    HWND r = make_window("R", 0, WS_CHILD | WS_VISIBLE, 10, 80, 60, 60, p);
    HWND inner = make_window("I", 0, WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, r);
    (void)inner;
    // The system owns the region after this call, so it is not deleted here. It leaves 110,180 to
    // 129,199 of R on the screen: 112,182 falls inside, while 150,210 is within R's rectangle but
    // cut away.
    SetWindowRgn(r, CreateRectRgn(0, 0, 20, 20), FALSE);
    trace("hidden popup: %s", at(150, 150).c_str());
    ShowWindow(p, SW_SHOWNA);
    struct Point {
        const char* what;
        int x, y;
    };
    // P spans columns 100 to 299, so 300 is already outside. A covers 110 to 159 and B 130 to 179
    // both ways: 135,135 lies in both, 165,165 in B alone.
    for (Point pt :
         {Point{"frame", 105, 105}, Point{"A", 115, 115}, Point{"A over B", 135, 135}, Point{"B alone", 165, 165},
          Point{"disabled D", 225, 115}, Point{"hidden H", 225, 165}, Point{"inside R's region", 112, 182},
          Point{"R's grandchild", 106 + 10, 186}, Point{"R outside its region", 150, 210},
          Point{"right edge", 300, 120}, Point{"last column", 299, 120}, Point{"nowhere", 50, 50}})
        trace("%s: %s", pt.what, at(pt.x, pt.y).c_str());
    trace("WM_NCHITTEST on the frame=%ld", long(SendMessageA(p, WM_NCHITTEST, 0, MAKELPARAM(150, 150))));
    DestroyWindow(p);
    trace("after destroy: %s", at(150, 150).c_str());

    trace("-- message time");
    HWND w = make_window("W", 0, WS_POPUP, 0, 0, 10, 10);
    PostMessageA(w, WM_USER, 0, 0);
    MSG msg{};
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    // GetMessageTime answers a signed LONG, so it is cast to compare with the unsigned stamp.
    trace("GetMessageTime is the message's=%d", DWORD(GetMessageTime()) == msg.time);
    DestroyWindow(w);
}
