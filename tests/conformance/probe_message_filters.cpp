// PeekMessageA's and GetMessageA's filters over a table: every kind of window filter (none, a top-level
// window, its child, another window, only thread messages, a destroyed window, a handle of another kind)
// with message ranges (all, a range, a reversed range, one message); which message each call takes and
// what stays; WM_QUIT and WM_PAINT under filters.
#include <string>

#include "tests/conformance/logging_window.h"

namespace {

HWND a_window, c_window, b_window;

// What is left, in order, by the first word of each.
std::string waiting() {
    std::string left;
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        left += " " + handle_name(msg.hwnd) + ":" +
                (msg.message == WM_QUIT ? std::string("quit") : std::to_string(msg.message - WM_USER));
    }
    return left.empty() ? " nothing" : left;
}

void post_four() {
    PostMessageA(a_window, WM_USER, 0, 0);
    PostMessageA(c_window, WM_USER + 1, 0, 0);
    PostMessageA(b_window, WM_USER + 2, 0, 0);
    PostMessageA(nullptr, WM_USER + 3, 0, 0);
}

struct Filter {
    const char* name;
    HWND hwnd;
};

struct Range {
    const char* name;
    UINT first, last;
};

void filter_table(const Filter (&filters)[7]) {
    const Range ranges[] = {{"all", 0, 0},
                            {"USER+1..USER+2", WM_USER + 1, WM_USER + 2},
                            {"USER+2..USER+1", WM_USER + 2, WM_USER + 1},
                            {"USER+3 only", WM_USER + 3, WM_USER + 3}};
    for (const Filter& f : filters)
        for (const Range& r : ranges) {
            post_four();
            MSG msg{};
            BOOL got = PeekMessageA(&msg, f.hwnd, r.first, r.last, PM_REMOVE);
            std::string taken = got ? handle_name(msg.hwnd) + ":" + std::to_string(msg.message - WM_USER) : "-";
            trace("%s, %s: PeekMessageA=%d took %s; left%s", f.name, r.name, got, taken.c_str(), waiting().c_str());
        }
}

void quit_and_paint(const Filter (&filters)[7]) {
    trace("-- WM_QUIT under filters");
    for (const Filter& f : filters) {
        PostQuitMessage(3);
        MSG msg{};
        BOOL got = PeekMessageA(&msg, f.hwnd, WM_USER, WM_USER, PM_REMOVE);
        trace("%s, USER only: PeekMessageA=%d message=%04x; left%s", f.name, got, got ? msg.message : 0u,
              waiting().c_str());
    }
    trace("-- WM_PAINT of A under filters");
    const Range ranges[] = {{"all", 0, 0}, {"USER only", WM_USER, WM_USER}};
    for (const Filter& f : filters)
        for (const Range& r : ranges) {
            RedrawWindow(a_window, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
            MSG msg{};
            BOOL got = PeekMessageA(&msg, f.hwnd, r.first, r.last, PM_NOREMOVE);
            trace("%s, %s: PeekMessageA=%d %s %04x", f.name, r.name, got, got ? handle_name(msg.hwnd).c_str() : "-",
                  got ? msg.message : 0u);
            RedrawWindow(a_window, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
        }
}

}  // namespace

void run_probe() {
    // Painting is not what is asked here, only which WM_PAINT a filter lets through.
    leave_out_message(WM_PAINT);
    leave_out_message(WM_ERASEBKGND);
    leave_out_message(WM_NCPAINT);
    a_window = make_window("A", 0, WS_POPUP | WS_VISIBLE, -300, -300, 20, 20);
    c_window = make_window("C", 0, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a_window);
    b_window = make_window("B", 0, WS_POPUP, 0, 0, 10, 10);
    HWND stale = make_window("Stale", 0, WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(stale);
    HBRUSH brush = CreateSolidBrush(0);
    UpdateWindow(a_window);
    ValidateRect(a_window, nullptr);
    ValidateRect(c_window, nullptr);
    trace("before:%s", waiting().c_str());
    const Filter filters[7] = {{"no window", nullptr},
                               {"A", a_window},
                               {"its child C", c_window},
                               {"B", b_window},
                               {"thread only", reinterpret_cast<HWND>(-1)},
                               {"destroyed", stale},
                               {"a brush", reinterpret_cast<HWND>(brush)}};
    filter_table(filters);
    quit_and_paint(filters);
    trace("-- GetMessageA with a window that is none, messages waiting");
    for (HWND none : {stale, reinterpret_cast<HWND>(brush)}) {
        post_four();
        MSG msg{};
        BOOL got = GetMessageA(&msg, none, 0, 0);
        trace("GetMessageA(%s)=%d; left%s", none == stale ? "destroyed" : "a brush", got, waiting().c_str());
    }
    DeleteObject(brush);
    DestroyWindow(b_window);
    DestroyWindow(a_window);
    waiting();
}
