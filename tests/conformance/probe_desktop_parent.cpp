// The desktop as a parent: windows with the child style whose parent is the desktop (made so by a
// style change or by SetParent), what the tree queries answer for them and their children, the focus
// in a tree rooted in one, and owned popups moved under a child and back.
#include "tests/conformance/logging_window.h"

namespace {

void tree_queries(HWND parent, HWND hwnd) {
    trace("IsChild(%s, %s)=%d", relative(parent).c_str(), handle_name(hwnd).c_str(), IsChild(parent, hwnd));
}

}  // namespace

void run_probe() {
    // Activation reaches every top-level window; its order is the activation probe's.
    leave_out_message(WM_ACTIVATEAPP);
    HWND desktop = GetDesktopWindow();
    HWND p = make_window("P", 0, WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);

    trace("-- a top-level window given the child style");
    HWND t = make_window("T", 0, WS_POPUP, 400, 0, 100, 100);
    SetWindowLongA(t, GWL_STYLE, LONG((GetWindowLongA(t, GWL_STYLE) & ~WS_POPUP) | WS_CHILD));
    trace_relations(t);
    tree_queries(desktop, t);

    trace("-- a child moved onto the desktop, with a child of its own");
    HWND r = make_window("R", 0, WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, p);
    HWND k = make_window("K", 0, WS_CHILD | WS_VISIBLE, 5, 5, 30, 30, r);
    trace("SetParent(R, 0)=%s", relative(SetParent(r, nullptr)).c_str());
    trace("R style child=%d", (GetWindowLongA(r, GWL_STYLE) & WS_CHILD) != 0);
    trace_relations(r);
    trace_relations(k);
    tree_queries(desktop, r);
    tree_queries(desktop, k);
    tree_queries(r, k);
    SetFocus(p);
    trace("%s", focus_state().c_str());
    trace("SetFocus(K)=%s", handle_name(SetFocus(k)).c_str());
    trace("%s", focus_state().c_str());
    trace("SetFocus(R)=%s", handle_name(SetFocus(r)).c_str());
    trace("%s", focus_state().c_str());

    trace("-- IsChild stops at a window without the child style");
    HWND x = make_window("X", 0, WS_POPUP, 0, 0, 80, 80);
    trace("SetParent(X, P)=%s", relative(SetParent(x, p)).c_str());
    HWND y = make_window("Y", 0, WS_CHILD, 0, 0, 20, 20, x);
    trace_relations(x);
    trace_relations(y);
    tree_queries(p, x);
    tree_queries(p, y);
    tree_queries(x, y);

    trace("-- an owned popup moved under a child, and its owner destroyed");
    HWND o = make_window("O", 0, WS_POPUP, 0, 300, 100, 100);
    HWND u = make_window("U", 0, WS_POPUP, 0, 0, 50, 50, o);
    HWND c = make_window("C", 0, WS_CHILD | WS_VISIBLE, 150, 10, 100, 100, p);
    trace_relations(u);
    trace("SetParent(U, C)=%s", relative(SetParent(u, c)).c_str());
    trace_relations(u);
    trace("DestroyWindow(O)=%d", DestroyWindow(o));
    trace("IsWindow(U)=%d", IsWindow(u));
    if (IsWindow(u)) trace_relations(u);
    trace("SetParent(U, 0)=%s", relative(SetParent(u, nullptr)).c_str());
    if (IsWindow(u)) trace_relations(u);

    trace("-- an owned popup moved onto the desktop");
    HWND o2 = make_window("O2", 0, WS_POPUP, 0, 300, 100, 100);
    HWND v = make_window("V", 0, WS_POPUP, 0, 0, 50, 50, o2);
    trace("SetParent(V, 0)=%s", relative(SetParent(v, nullptr)).c_str());
    trace_relations(v);
    trace("SetParent(V, P)=%s", relative(SetParent(v, p)).c_str());
    trace_relations(v);

    for (HWND hwnd : {t, r, x, u, v, o2, p})
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
}
