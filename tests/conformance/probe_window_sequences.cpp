// Showing, placing, reshaping and destroying windows: the messages each call sends, in order, with
// the WINDOWPOS each placement carries, and what the calls return.
#include "tests/conformance/logging_window.h"

namespace {

// Drives a fixed script of window calls and traces what each returns, along with rectangles,
// visibility and focus. Each step starts with a heading line, so a difference between traces can
// be placed. The steps build on each other: the child's position and size carry over from one call
// to the next, and the final calls reuse handles destroyed just before. Adding or moving a step
// therefore changes the lines after it.
void step(const char* what) { trace("-- %s", what); }

}  // namespace

void run_probe() {
    step("create hidden popup");
    HWND a = make_window("A", 0, WS_POPUP, 10, 20, 200, 100);
    trace("rect %s client %s", rect_of(a).c_str(), client_of(a).c_str());

    step("show without activation");
    // ShowWindow returns whether the window was visible before the call, not whether it succeeded,
    // so showing and hiding are each tried twice to record both answers.
    trace("ShowWindow=%d", ShowWindow(a, SW_SHOWNA));
    trace("%s visible=%d", focus_state().c_str(), IsWindowVisible(a));
    step("show again");
    trace("ShowWindow=%d", ShowWindow(a, SW_SHOW));
    step("hide");
    trace("ShowWindow=%d", ShowWindow(a, SW_HIDE));
    trace("%s", focus_state().c_str());
    step("hide again");
    trace("ShowWindow=%d", ShowWindow(a, SW_HIDE));
    step("show activating");
    trace("ShowWindow=%d", ShowWindow(a, SW_SHOW));
    trace("%s", focus_state().c_str());

    step("visible child");
    // A child is placed relative to its parent's client area, while rect_of gives screen
    // coordinates: 5,6 inside a borderless popup at 10,20 is (15,26)-(65,66). For a child the menu
    // argument is its identifier, here 7.
    HWND c = make_window("C", 0, WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, a, reinterpret_cast<HMENU>(7));
    trace("rect %s client %s", rect_of(c).c_str(), client_of(c).c_str());

    step("move only");
    // SWP_NOSIZE makes the call ignore the 1,1 size; the next step does the reverse with
    // SWP_NOMOVE.
    trace("SetWindowPos=%d", SetWindowPos(c, nullptr, 20, 30, 1, 1, SWP_NOSIZE | SWP_NOZORDER));
    trace("rect %s", rect_of(c).c_str());
    step("size only");
    trace("SetWindowPos=%d", SetWindowPos(c, nullptr, 1, 1, 60, 70, SWP_NOMOVE | SWP_NOZORDER));
    trace("rect %s", rect_of(c).c_str());
    step("nothing changes");
    // Repeats the position 20,30 and the size 60 by 70 left by the two steps before, so this step
    // depends on them.
    trace("SetWindowPos=%d", SetWindowPos(c, nullptr, 20, 30, 60, 70, SWP_NOZORDER | SWP_NOACTIVATE));
    step("negative size");
    trace("SetWindowPos=%d", SetWindowPos(c, nullptr, 0, 0, -5, -6, SWP_NOMOVE | SWP_NOZORDER));
    trace("rect %s client %s", rect_of(c).c_str(), client_of(c).c_str());
    step("hide by SetWindowPos");
    trace("SetWindowPos=%d",
          SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW));
    trace("visible=%d", IsWindowVisible(c));
    step("show by SetWindowPos");
    trace("SetWindowPos=%d",
          SetWindowPos(c, nullptr, 0, 0, 40, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE));
    step("MoveWindow");
    trace("MoveWindow=%d", MoveWindow(c, 1, 2, 30, 20, TRUE));
    trace("rect %s", rect_of(c).c_str());

    step("ShowWindow on a child");
    trace("ShowWindow=%d", ShowWindow(c, SW_HIDE));
    trace("ShowWindow=%d", ShowWindow(c, SW_SHOWNOACTIVATE));

    step("SetWindowRgn");
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    trace("SetWindowRgn=%d", SetWindowRgn(c, region, TRUE));
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    trace("GetWindowRgn=%d", GetWindowRgn(c, copy));
    trace("SetWindowRgn null=%d", SetWindowRgn(c, nullptr, FALSE));
    trace("GetWindowRgn=%d", GetWindowRgn(c, copy));
    // Only the copy is deleted here: once SetWindowRgn succeeds, the system owns the region passed
    // to it.
    DeleteObject(copy);

    step("child of a hidden window");
    HWND b = make_window("B", 0, WS_POPUP, 300, 20, 100, 100);
    HWND d = make_window("D", 0, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, b);
    // IsWindowVisible also looks at the ancestors. The child has WS_VISIBLE but its parent was
    // never shown, so the two values differ.
    trace("visible=%d style-visible=%d", IsWindowVisible(d), (GetWindowLongA(d, GWL_STYLE) & WS_VISIBLE) != 0);
    trace("SetWindowPos=%d", SetWindowPos(d, nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER));

    step("destroy parent with child");
    trace("DestroyWindow=%d", DestroyWindow(a));
    trace("IsWindow=%d %d %s", IsWindow(a), IsWindow(c), focus_state().c_str());
    step("destroy a hidden window");
    trace("DestroyWindow=%d", DestroyWindow(b));

    step("stale and null handles");
    // The variable still holds the old value after DestroyWindow, so these calls record the
    // answers for a handle that no longer names a window.
    trace("ShowWindow=%d SetWindowPos=%d MoveWindow=%d DestroyWindow=%d", ShowWindow(a, SW_SHOW),
          SetWindowPos(a, nullptr, 0, 0, 1, 1, 0), MoveWindow(a, 0, 0, 1, 1, TRUE), DestroyWindow(a));
    trace("SetWindowRgn=%d GetWindowRgn=%d IsWindowVisible=%d", SetWindowRgn(a, nullptr, TRUE),
          GetWindowRgn(a, nullptr), IsWindowVisible(a));
    trace("null: ShowWindow=%d SetWindowPos=%d DestroyWindow=%d IsWindow=%d", ShowWindow(nullptr, SW_SHOW),
          SetWindowPos(nullptr, nullptr, 0, 0, 1, 1, 0), DestroyWindow(nullptr), IsWindow(nullptr));
}
