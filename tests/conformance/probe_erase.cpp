// Erasing: when WM_NCPAINT and WM_ERASEBKGND arrive, inside the call that exposes an area or at the
// paint, for showing, hiding, moving, sizing, z-order, window regions, invalidation and RedrawWindow;
// what each erase may draw on, and what BeginPaint then reports.
#include "tests/conformance/logging_window.h"

namespace {

// The value 1 means that the default procedure does the erasing; any other value is what
// paint_hook answers in its place. All cases share it, so a case that changes it must set it back
// to 1.
LRESULT erase_answer = 1;

// Called for each message a logged window receives. Returning false passes the message on to the
// default procedure.
bool paint_hook(HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
    // Answering here keeps the default procedure from filling the background. An answer of 0 also
    // tells the system that the erase is still owed.
    if (message == WM_ERASEBKGND && erase_answer != 1) {
        *result = erase_answer;
        return true;
    }
    if (message != WM_PAINT) return false;
    // BeginPaint itself sends any frame and background messages still due, so their lines come
    // before this one. It also validates the update area; without that, WM_PAINT would keep coming
    // and pump_messages would not end.
    PAINTSTRUCT ps{};
    BeginPaint(hwnd, &ps);
    trace("BeginPaint erase=%d paint=%s", ps.fErase, rect_text(ps.rcPaint).c_str());
    EndPaint(hwnd, &ps);
    *result = 0;
    return true;
}

// The fixture: a top-level window T with children A (holding G) and B side by side, shown and painted.
HWND t, a, g, b;

// T is created hidden and shown once its children exist, without activation. In T's client area A
// covers 10..70 by 10..50 and B 100..160 by 10..50, while G lies at 15..35 by 15..25. a_style goes
// to both A and B. The final pump leaves nothing to update when the case starts.
void make_scene(DWORD t_style, DWORD a_style) {
    t = make_window("T", 0, WS_POPUP | t_style, 300, 300, 200, 150);
    a = make_window("A", 0, WS_CHILD | WS_VISIBLE | a_style, 10, 10, 60, 40, t);
    g = make_window("G", 0, WS_CHILD | WS_VISIBLE, 5, 5, 20, 10, a);
    b = make_window("B", 0, WS_CHILD | WS_VISIBLE | a_style, 100, 10, 60, 40, t);
    ShowWindow(t, SW_SHOWNA);
    pump_messages();
}

// Each call's own messages, then what is left to update, then the paints that follow.
void finish_scene() {
    // Messages above this line were sent inside the case's last call; those below come from the
    // queue. The update areas are read before pumping, because painting empties them.
    trace("returned");
    // A case may have destroyed A, and G with it, so each handle is checked first.
    for (HWND hwnd : {t, a, g, b})
        if (IsWindow(hwnd)) trace_update_rect(hwnd);
    pump_messages();
    DestroyWindow(t);
}

// SWP_NOACTIVATE is added to each call to keep activation out of these cases. A null after equals
// HWND_TOP, so a caller that doesn't mean to raise the window must pass SWP_NOZORDER.
void set_position(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    SetWindowPos(hwnd, after, x, y, cx, cy, flags | SWP_NOACTIVATE);
}

// The null rectangle and region make the flags apply to the whole window.
void redraw(HWND hwnd, UINT flags) { RedrawWindow(hwnd, nullptr, nullptr, flags); }

// Separates the steps of a case. It pumps before printing, so whatever the step before left to
// update is painted above the new heading, and the next step starts with nothing owed.
void then(const char* what) {
    pump_messages();
    trace("%s", what);
}

// act is a plain function pointer, so the lambdas can't capture anything and reach the scene
// through the handles t, a, g and b.
struct Case {
    const char* name;
    DWORD t_style;
    DWORD a_style;
    void (*act)();
};

const Case cases[] = {
    {"show a top-level window, activating", 0, 0,
     [] {
         // The scene comes up already shown, so the window is hidden first and the pump in then
         // settles that before the call under test.
         ShowWindow(t, SW_HIDE);
         then("show");
         ShowWindow(t, SW_SHOW);
     }},
    {"show a parent that clips its children", WS_CLIPCHILDREN, 0,
     [] {
         ShowWindow(t, SW_HIDE);
         then("show");
         ShowWindow(t, SW_SHOWNA);
     }},
    {"show a child with a child", 0, 0,
     [] {
         ShowWindow(a, SW_HIDE);
         then("invalidate the hidden child");
         InvalidateRect(a, nullptr, TRUE);
         // Shows whether a hidden window collects an update area at all.
         trace_update_rect(a);
         then("show");
         ShowWindow(a, SW_SHOWNA);
     }},
    {"show a child of a hidden parent, then the parent", 0, 0,
     [] {
         ShowWindow(t, SW_HIDE);
         ShowWindow(a, SW_HIDE);
         then("show the child");
         // A gets its visible style here, but nothing can appear on screen while T is hidden.
         ShowWindow(a, SW_SHOWNA);
         then("show the parent");
         ShowWindow(t, SW_SHOWNA);
     }},
    {"show without redrawing", 0, 0,
     [] {
         ShowWindow(a, SW_HIDE);
         then("show");
         set_position(a, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
     }},
    {"hide a child", 0, 0, [] { ShowWindow(a, SW_HIDE); }},
    {"hide a child above a sibling, in a parent that clips its children", WS_CLIPCHILDREN, 0,
     [] {
         // B moves to 40..100 by 20..60 and so lies partly under A. Hiding A then exposes 40..70
         // by 20..50 of B as well as parts of T.
         set_position(b, nullptr, 40, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         then("hide");
         ShowWindow(a, SW_HIDE);
     }},
    {"hide a child, erase deferred", 0, 0,
     [] {
         // SWP_DEFERERASE asks that the erase of the exposed area wait for the paint instead of
         // coming inside the call.
         set_position(a, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_DEFERERASE);
     }},
    {"hide a child without redrawing", 0, 0,
     [] {
         set_position(a, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
     }},
    {"destroy a child", 0, 0, [] { DestroyWindow(a); }},
    {"move a child", 0, 0, [] { set_position(a, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
    {"move a child, its pixels not kept", 0, 0,
     [] { set_position(a, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS); }},
    {"move a child over its sibling", 0, 0, [] { set_position(a, HWND_TOP, 80, 20, 0, 0, SWP_NOSIZE); }},
    {"move a child partly out of its parent and back", 0, 0,
     [] {
         // A now spans -30..30, so its left half is cut off by T's edge. Moving back can copy just
         // the visible half; the other 30 columns have to be painted afresh.
         set_position(a, nullptr, -30, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         then("back");
         set_position(a, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
     }},
    {"grow a child", 0, 0, [] { set_position(a, nullptr, 0, 0, 80, 50, SWP_NOMOVE | SWP_NOZORDER); }},
    {"shrink a child", 0, 0, [] { set_position(a, nullptr, 0, 0, 30, 20, SWP_NOMOVE | SWP_NOZORDER); }},
    {"move and shrink a child", 0, 0, [] { set_position(a, nullptr, 20, 60, 30, 20, SWP_NOZORDER); }},
    {"raise a child its sibling covered, siblings clipped", 0, WS_CLIPSIBLINGS,
     [] {
         // B slides under A, which covers 40..70 by 20..50 of it. Raising B brings that part into
         // view without moving or sizing it.
         set_position(b, nullptr, 40, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         then("raise");
         set_position(b, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
     }},
    {"raise a child its sibling covered, siblings not clipped", 0, 0,
     [] {
         // The same geometry as the case before, but without WS_CLIPSIBLINGS, so the two traces
         // show what that style changes.
         set_position(b, nullptr, 40, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         then("raise");
         set_position(b, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
     }},
    {"frame changed of a child with a border", 0, WS_BORDER,
     [] {
         set_position(a, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
         then("a part of the parent over the frame");
         // A starts at 10,10, so this rectangle reaches two pixels into it each way: one of its
         // border and one of its client area.
         RECT r{5, 5, 12, 12};
         InvalidateRect(t, &r, FALSE);
     }},
    {"frame changed of a top-level window", 0, 0,
     [] { set_position(t, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER); }},
    {"move a top-level window over another", 0, 0,
     [] {
         // T ends at x = 500 on the screen, so O starts 20 pixels clear of it. The move to
         // 350..450 by 320..420 puts O wholly over T and across parts of A and B.
         HWND other = make_window("O", 0, WS_POPUP | WS_VISIBLE, 520, 300, 100, 100);
         then("move");
         set_position(other, nullptr, 350, 320, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         then("hide");
         ShowWindow(other, SW_HIDE);
         then("destroy");
         // O is already hidden, so destroying it exposes nothing. The case must do this itself, as
         // finish_scene knows only the windows of the scene.
         DestroyWindow(other);
     }},
    {"grow a top-level window", 0, 0, [] { set_position(t, nullptr, 0, 0, 220, 170, SWP_NOMOVE | SWP_NOZORDER); }},
    {"shrink a top-level window", 0, 0, [] { set_position(t, nullptr, 0, 0, 120, 30, SWP_NOMOVE | SWP_NOZORDER); }},
    {"region of a child", 0, 0,
     [] {
         // The system owns the region once it is set, so it must not be deleted or used again
         // here. Setting a null region gives the window back its full rectangle.
         SetWindowRgn(a, CreateRectRgn(0, 0, 10, 10), TRUE);
         then("no region");
         SetWindowRgn(a, nullptr, TRUE);
     }},
    {"region of a child, not redrawn", 0, 0,
     [] {
         SetWindowRgn(a, CreateRectRgn(0, 0, 10, 10), FALSE);
         then("no region");
         SetWindowRgn(a, nullptr, FALSE);
     }},
    {"region of a top-level window, made larger", 0, 0,
     [] {
         // A begins at 10,10 and is wholly outside this region. The 50 by 50 one that follows
         // uncovers 40 by 40 pixels of it.
         SetWindowRgn(t, CreateRectRgn(0, 0, 10, 10), TRUE);
         then("larger");
         SetWindowRgn(t, CreateRectRgn(0, 0, 50, 50), TRUE);
     }},
    {"invalidate with and without erasing, then UpdateWindow", 0, 0,
     [] {
         RECT part{0, 0, 30, 30};
         InvalidateRect(t, &part, FALSE);
         then("UpdateWindow");
         UpdateWindow(t);
         then("erasing");
         InvalidateRect(t, nullptr, TRUE);
         then("UpdateWindow");
         UpdateWindow(t);
     }},
    {"erase now, with and without the children", 0, 0,
     [] {
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
         then("erase now");
         redraw(t, RDW_ERASENOW);
         then("erase now, all children");
         // Invalidating and erasing in one call brings the erase before the call returns, while
         // the paint still waits for the pump.
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_ERASENOW | RDW_ALLCHILDREN);
     }},
    {"erase now of children, parent clipping them", WS_CLIPCHILDREN, 0,
     [] {
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
         then("erase now A");
         redraw(a, RDW_ERASENOW);
         then("erase now T, all children");
         redraw(t, RDW_ERASENOW | RDW_ALLCHILDREN);
     }},
    {"erase now of a child alone, and while its parent waits to paint", 0, 0,
     [] {
         redraw(a, RDW_ERASE | RDW_INVALIDATE);
         then("erase now A");
         redraw(a, RDW_ERASENOW);
         then("the parent elsewhere");
         // This part of T touches neither A, which ends at 70,50, nor B, which ends at 160,50.
         RECT r{150, 100, 160, 110};
         RedrawWindow(t, &r, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
         redraw(a, RDW_ERASE | RDW_INVALIDATE);
         then("erase now A");
         redraw(a, RDW_ERASENOW);
     }},
    {"update now, with and without the children", 0, 0,
     [] {
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
         then("update now");
         redraw(t, RDW_UPDATENOW);
         then("update now, no children");
         // RDW_UPDATENOW makes the paint arrive inside the call too, and RDW_NOCHILDREN keeps it
         // to T.
         redraw(t, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
     }},
    {"frame only", 0, 0,
     [] {
         redraw(t, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
         then("erase now");
         // Together with RDW_FRAME, RDW_ERASENOW asks for WM_NCPAINT inside the call; without
         // RDW_ERASE no background erase is requested.
         redraw(t, RDW_FRAME | RDW_INVALIDATE | RDW_ERASENOW | RDW_NOCHILDREN);
     }},
    {"erase and frame flags without invalidating", 0, 0,
     [] {
         // Nothing is invalid at this point and RDW_INVALIDATE is missing, so this shows whether
         // the flags do anything by themselves.
         redraw(t, RDW_ERASE | RDW_ERASENOW);
         then("owed, then RDW_NOERASE and RDW_NOFRAME alone");
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
         // No pump comes between these calls, so T still owes its erase and frame here. The flags
         // come without RDW_VALIDATE, and the RDW_ERASENOW after them shows what is still owed.
         redraw(t, RDW_NOERASE | RDW_NOFRAME);
         redraw(t, RDW_ERASENOW);
     }},
    {"validate part, without erasing", 0, 0,
     [] {
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
         RECT r{0, 0, 50, 50};
         // Takes the top left 50 by 50 pixels out of the update area, while the rest of T stays
         // invalid.
         RedrawWindow(t, &r, nullptr, RDW_VALIDATE | RDW_NOERASE);
         then("erase now");
         redraw(t, RDW_ERASENOW);
     }},
    {"validate part, then erase now", 0, 0,
     [] {
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_NOCHILDREN);
         RECT r{0, 0, 50, 50};
         ValidateRect(t, &r);
         then("erase now");
         redraw(t, RDW_ERASENOW);
     }},
    {"validate after an erase, and before", 0, 0,
     [] {
         // The erase has been sent before the area is validated. In the second half the area is
         // validated while erase and frame are still owed, and RDW_ERASENOW shows whether either
         // survives that.
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_ERASENOW | RDW_NOCHILDREN);
         ValidateRect(t, nullptr);
         then("validated before");
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
         ValidateRect(t, nullptr);
         redraw(t, RDW_ERASENOW);
     }},
    {"erase answered 0", 0, 0,
     [] {
         // paint_hook now answers 0, so the background stays unerased and the later BeginPaint can
         // report an erase still to be done.
         erase_answer = 0;
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_ERASENOW | RDW_NOCHILDREN);
         then("again");
         redraw(t, RDW_ERASENOW);
         // Back to the default before finish_scene pumps and the next case builds its scene.
         erase_answer = 1;
     }},
    {"GetUpdateRect erasing", 0, 0,
     [] {
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
         RECT r;
         // TRUE makes the call send the erase that is due. The rectangle isn't traced, just
         // whether there was an area to update.
         trace("GetUpdateRect(A, TRUE)=%d", GetUpdateRect(a, &r, TRUE));
         trace("GetUpdateRect(T, TRUE)=%d", GetUpdateRect(t, &r, TRUE));
         erase_answer = 0;
         redraw(t, RDW_ERASE | RDW_INVALIDATE | RDW_NOCHILDREN);
         trace("GetUpdateRect(T, TRUE)=%d", GetUpdateRect(t, &r, TRUE));
         // Asked twice with the erase answered 0, to show whether an unfinished erase is sent
         // again.
         trace("GetUpdateRect(T, TRUE)=%d", GetUpdateRect(t, &r, TRUE));
         erase_answer = 1;
     }},
    {"validate a parent with its children to update, in part and whole", 0, 0,
     [] {
         redraw(t, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
         // Covers 30 by 30 pixels of A and the whole of G, which ends at 35,25 in T, but stops
         // well short of B at 100. The update areas traced next show how far validating T reaches
         // into its children.
         RECT part{0, 0, 40, 40};
         ValidateRect(t, &part);
         for (HWND hwnd : {t, a, g, b}) trace_update_rect(hwnd);
         then("whole");
         ValidateRect(t, nullptr);
     }},
    {"a child painted before the parent that paints over it", 0, 0,
     [] {
         redraw(t, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
         // A paints first, and T, which doesn't clip its children, is still to be erased over the
         // same pixels. The trace shows whether A is then made to paint again.
         UpdateWindow(a);
         then("and one validated before it");
         redraw(t, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
         ValidateRect(b, nullptr);
     }},
    {"a child painted before the parent that clips it", WS_CLIPCHILDREN, 0,
     [] {
         redraw(t, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
         // Here T clips its children, so its own erase leaves A's pixels alone; compare with the
         // case before.
         UpdateWindow(a);
     }},
    {"internal paint", 0, 0, [] { redraw(t, RDW_INTERNALPAINT); }},
    {"BeginPaint with nothing to update", 0, 0,
     [] {
         // Called outside WM_PAINT on a window that is already painted, so the trace shows what
         // BeginPaint gives for an empty update area.
         PAINTSTRUCT ps{};
         HDC dc = BeginPaint(t, &ps);
         trace("BeginPaint dc=%d erase=%d paint=%s", dc != nullptr, ps.fErase, rect_text(ps.rcPaint).c_str());
         EndPaint(t, &ps);
     }},
};

// A class with no background brush: its default erase does nothing and answers 0.
void show_window_of_class_without_brush() {
    // Zero filling leaves hbrBackground null, which is the point of this class. erase_answer is 1
    // by now, so paint_hook lets the erase through to the default procedure.
    WNDCLASSA wc{};
    wc.lpfnWndProc = logging_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Unbrushed";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, "Unbrushed", "U", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
    name_handle(w, "U");
    ShowWindow(w, SW_SHOWNA);
    trace("returned");
    pump_messages();
    DestroyWindow(w);
}

}  // namespace

void run_probe() {
    // Must be in place before the first scene, whose paints go through it too.
    set_message_hook(paint_hook);
    // Creation, placement and activation are the window probes' questions; here only when the erase
    // and the paint come, relative to the call and its report (WM_SHOWWINDOW, WM_WINDOWPOSCHANGED).
    for (UINT m : {WM_NCCREATE, WM_CREATE, WM_PARENTNOTIFY, WM_DESTROY, WM_NCDESTROY, WM_WINDOWPOSCHANGING, WM_MOVE,
                   WM_SIZE, WM_ACTIVATEAPP, WM_SETCURSOR, WM_MOUSEMOVE, WM_MOUSEACTIVATE})
        leave_out_message(m);
    // Each case gets a fresh scene, so nothing it moves, hides or destroys reaches the next one.
    // "ready" ends the messages of the setup, and those after it belong to the case.
    for (const Case& c : cases) {
        trace("-- %s", c.name);
        make_scene(c.t_style, c.a_style);
        trace("ready");
        c.act();
        finish_scene();
    }
    trace("-- a class without a background brush");
    show_window_of_class_without_brush();
}
