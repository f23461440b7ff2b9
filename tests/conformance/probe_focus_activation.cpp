// Activation and keyboard focus: what SetFocus, SetActiveWindow and SetForegroundWindow send and
// return, where the activation and the focus go when windows are hidden, disabled and destroyed, and
// the mouse capture around them (minimising and restoring: probe_minimize_restore).
#include "tests/conformance/logging_window.h"

namespace {

// Set around a single call in the capture section and cleared straight after, so elsewhere
// WM_CANCELMODE takes its default course.
bool keep_capture_on_cancel = false;

// A window that handles WM_CANCELMODE itself keeps what the default procedure would cancel.
bool cancel_mode_hook(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    // Returning true with result 0 keeps the message from the default procedure, which would
    // release the capture.
    if (message != WM_CANCELMODE || !keep_capture_on_cancel) return false;
    *result = 0;
    return true;
}

// Traced after a step because a call's return value tells who held the focus or activation before
// it, not who holds it now.
void state() { trace("%s foreground=%s", focus_state().c_str(), handle_name(GetForegroundWindow()).c_str()); }

}  // namespace

void run_probe() {
    leave_out_message(WM_ERASEBKGND);
    set_message_hook(cancel_mode_hook);
    // P and Q are separate top-level windows that don't overlap, so activation can pass between
    // them; E and F share P, so focus can move without it.
    HWND p = make_window("P", 0, WS_POPUP, 0, 0, 200, 200);
    HWND e = make_window("E", 0, WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, p);
    HWND f = make_window("F", 0, WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, p);
    HWND q = make_window("Q", 0, WS_POPUP, 300, 0, 100, 100);
    trace("-- show both");
    // SW_SHOW activates, so Q, shown last, should end up active.
    ShowWindow(p, SW_SHOW);
    ShowWindow(q, SW_SHOW);
    state();

    trace("-- focus");
    // E belongs to P while Q is active, so giving it the focus has to activate P first.
    trace("SetFocus(E)=%s", handle_name(SetFocus(e)).c_str());
    state();
    trace("SetFocus(F)=%s", handle_name(SetFocus(f)).c_str());
    trace("SetFocus(F) again=%s", handle_name(SetFocus(f)).c_str());
    trace("SetFocus(0)=%s", handle_name(SetFocus(nullptr)).c_str());
    state();
    // A made-up number that no call here returned, used for a window that doesn't exist.
    trace("SetFocus(stale)=%s", handle_name(SetFocus(reinterpret_cast<HWND>(0x7654))).c_str());
    state();
    trace("SetFocus(Q)=%s", handle_name(SetFocus(q)).c_str());
    state();

    trace("-- SetActiveWindow");
    trace("SetActiveWindow(P)=%s", handle_name(SetActiveWindow(p)).c_str());
    state();
    trace("SetActiveWindow(P) again=%s", handle_name(SetActiveWindow(p)).c_str());
    // E is a child, while activation belongs to top-level windows.
    trace("SetActiveWindow(E)=%s", handle_name(SetActiveWindow(e)).c_str());
    state();
    trace("SetActiveWindow(0)=%s", handle_name(SetActiveWindow(nullptr)).c_str());
    state();
    trace("SetActiveWindow(stale)=%s", handle_name(SetActiveWindow(reinterpret_cast<HWND>(0x7654))).c_str());
    trace("SetForegroundWindow(Q)=%d", SetForegroundWindow(q));
    state();
    trace("SetForegroundWindow(0)=%d", SetForegroundWindow(nullptr));

    trace("-- hide the active window");
    // Makes Q active again before it is hidden, whatever the calls above left behind. P is then
    // the one window of the probe still shown that can take over.
    SetFocus(q);
    ShowWindow(q, SW_HIDE);
    state();
    trace("-- hide the focused child");
    SetFocus(e);
    ShowWindow(e, SW_HIDE);
    state();
    // Brings E back without activating, since it takes the capture and the focus further down.
    ShowWindow(e, SW_SHOWNA);

    trace("-- disable the focused child");
    SetFocus(f);
    // EnableWindow returns whether the window was disabled before: 0 here, nonzero for the first
    // enabling below and 0 when that is repeated.
    trace("EnableWindow(F, FALSE)=%d", EnableWindow(f, FALSE));
    state();
    trace("SetFocus(disabled F)=%s", handle_name(SetFocus(f)).c_str());
    state();
    trace("EnableWindow(F, TRUE)=%d", EnableWindow(f, TRUE));
    trace("EnableWindow(F, TRUE) again=%d", EnableWindow(f, TRUE));

    trace("-- capture");
    trace("SetCapture(E)=%s", handle_name(SetCapture(e)).c_str());
    // SetCapture returns the previous holder, so this should name E.
    trace("SetCapture(F)=%s", handle_name(SetCapture(f)).c_str());
    state();
    // Disabling a window sends it WM_CANCELMODE, and the default procedure gives up F's capture.
    trace("disable with the default WM_CANCELMODE: EnableWindow=%d", EnableWindow(f, FALSE));
    state();
    EnableWindow(f, TRUE);
    // The default handling has just dropped the capture, so it is taken again for the second
    // round.
    SetCapture(f);
    keep_capture_on_cancel = true;
    trace("disable with WM_CANCELMODE handled: EnableWindow=%d", EnableWindow(f, FALSE));
    state();
    keep_capture_on_cancel = false;
    EnableWindow(f, TRUE);
    // Ends the capture F kept through its own handling; the repeated call finds none to release.
    trace("ReleaseCapture=%d", ReleaseCapture());
    trace("ReleaseCapture again=%d", ReleaseCapture());
    state();
    trace("SetCapture(stale)=%s", handle_name(SetCapture(reinterpret_cast<HWND>(0x7654))).c_str());
    state();

    trace("-- destroy the focused child");
    SetFocus(e);
    // E has the focus when it goes, and its parent P stays.
    DestroyWindow(e);
    state();

    trace("IsIconic(P)=%d IsIconic(stale)=%d", IsIconic(p), IsIconic(reinterpret_cast<HWND>(0x7654)));
    trace("-- destroy the active window with another shown");
    // Q has been hidden since its own section and comes back without activating. P is then made
    // active, so that destroying it, and F with it, leaves Q as the window to take over.
    ShowWindow(q, SW_SHOWNA);
    SetActiveWindow(p);
    DestroyWindow(p);
    state();
    // The last window goes, so the final state has no window of the probe left to name.
    DestroyWindow(q);
    state();
}
