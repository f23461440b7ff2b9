// Placement: showing, hiding, minimising and restoring windows, moving and sizing them, their z-order and regions.
#include "platform/user/window_placement.h"

#include <algorithm>
#include <optional>

#include "platform/gdi/gdi_object.h"
#include "platform/system_state.h"
#include "platform/user/activation.h"
#include "platform/user/placement_exposure.h"
#include "platform/user/rect.h"
#include "platform/user/top_level_surfaces.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_tree.h"
#include "platform/win32.h"

namespace {

void sync_native_geometry(WindowObject* w) {
    if (w->parent || !w->native_surface) return;
    display().move_surface(w->native_surface, w->client_rect);
}

void sync_native_state(WindowObject* w) {
    if (w->parent || !w->native_surface || !(w->style & WS_VISIBLE)) return;
    if (w->is_iconic())
        display().minimize_surface(w->native_surface);
    else
        display().restore_surface(w->native_surface);
}

// Shows or hides the window itself; what that uncovers is worked out with the rest of the placement.
void set_visible(WindowObject* w, bool visible, bool activate) {
    if (visible) {
        w->style |= WS_VISIBLE;
        if (!w->parent && (w->native_surface || make_native_surface(w)))
            display().show_surface(w->native_surface, true, activate);
        return;
    }
    w->style &= ~WS_VISIBLE;
    if (!w->parent && w->native_surface) display().show_surface(w->native_surface, false, false);
}

// Whether the window's place in its siblings would change: Windows ignores an insert-after window
// that is not a sibling, and the window itself.
bool changes_z_order(WindowObject* w, HWND after) {
    if (after == w->handle) return false;
    auto& list = siblings_of(w);
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) return list.front() != w->handle;
    if (after == HWND_BOTTOM) return list.back() != w->handle;
    auto it = std::find(list.begin(), list.end(), after);
    if (it == list.end()) return false;
    return it + 1 == list.end() || *(it + 1) != w->handle;
}

// Windows keeps window coordinates within what 16-bit messages (WM_MOVE, WM_SIZE) can carry.
int limited(int value) { return std::clamp(value, -32768, 32767); }

// An icon's size, as SM_CXMINIMIZED and SM_CYMINIMIZED give it.
constexpr SIZE icon_size{160, 25};

// Whether an iconic sibling of w already lies at the point.
bool icon_taken(WindowObject* w, POINT at) {
    for (HWND sibling : siblings_of(w)) {
        WindowObject* s = window_object(sibling);
        if (s && s != w && s->is_iconic() && s->window_rect.left == at.x && s->window_rect.top == at.y) return true;
    }
    return false;
}

// Where an iconic window lies: a top-level one off the screen, where Windows hides minimised windows;
// one with the child style in the first free place of its parent's client area (or the screen), as
// Windows arranges icons: from the bottom left to the right, row above row.
RECT icon_rect(WindowObject* w) {
    POINT at{-32000, -32000};
    WindowObject* parent = parent_window(w);
    if (parent || (w->style & WS_CHILD)) {
        SIZE area = parent ? SIZE{parent->client_rect.right - parent->client_rect.left,
                                  parent->client_rect.bottom - parent->client_rect.top}
                           : display().screen_size();
        int columns = std::max(1, int(area.cx / icon_size.cx));
        for (int slot = 0; slot < 4096; ++slot) {
            at = POINT{(slot % columns) * icon_size.cx, area.cy - icon_size.cy * (1 + slot / columns)};
            if (!icon_taken(w, at)) break;
        }
    }
    return RECT{at.x, at.y, at.x + icon_size.cx, at.y + icon_size.cy};
}

bool is_minimize_command(int command) {
    return command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE ||
           command == SW_FORCEMINIMIZE;
}

bool is_activating_command(int command) {
    return command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED || command == SW_RESTORE ||
           command == SW_SHOWMINIMIZED;
}

// Windows with the child style, on the desktop too, are never activated or reordered by being shown.
UINT child_show_flags(WindowObject* w) { return (w->style & WS_CHILD) ? SWP_NOACTIVATE | SWP_NOZORDER : 0u; }

// Showing without activating: SW_SHOWNOACTIVATE leaves the z-order as well.
UINT inactive_show_flags(int command) {
    if (command == SW_SHOWNOACTIVATE) return SWP_NOACTIVATE | SWP_NOZORDER;
    return is_activating_command(command) ? 0u : UINT(SWP_NOACTIVATE);
}

// A window that hides or minimises while it has the focus itself gives it to its parent (a top-level
// window to none); a descendant that has it keeps it.
void pass_focus_up(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w || sys().focus != hwnd) return;
    WindowObject* parent = parent_window(w);
    SetFocus(parent ? parent->handle : nullptr);
}

// Only SW_SHOWMINIMIZED activates an iconic window, and SW_MINIMIZE passes the activation on to the next
// top-level window, as Windows documents.
void minimize(HWND hwnd, int command) {
    pass_focus_up(hwnd);
    WindowObject* w = window_object(hwnd);
    if (!w) return;
    UINT flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOCOPYBITS | swp_state_changed;
    if (command != SW_SHOWMINIMIZED) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    w->restores_maximized = w->is_maximized();
    w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
    RECT icon = icon_rect(w);
    SetWindowPos(hwnd, HWND_TOP, icon.left, icon.top, icon_size.cx, icon_size.cy, flags);
    if (command == SW_MINIMIZE && sys().active == hwnd) activate_next_top_level(hwnd);
}

// Puts an iconic window back where it was, unless it refuses (WM_QUERYOPEN); refused, Windows still
// reports a change of frame.
void restore(HWND hwnd, int command) {
    WindowObject* w = window_object(hwnd);
    UINT flags = SWP_FRAMECHANGED | ((w->style & WS_VISIBLE) ? 0u : UINT(SWP_SHOWWINDOW));
    if (command == SW_SHOWNOACTIVATE) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (!SendMessageA(hwnd, WM_QUERYOPEN, 0, 0)) {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    if (!(w = window_object(hwnd))) return;
    if (w->restores_maximized) {
        maximize(hwnd, flags | SWP_NOCOPYBITS);
        return;
    }
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    RECT r = w->normal_rect;
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 flags | SWP_NOCOPYBITS | swp_state_changed);
}

// Puts a maximised window back at its normal place.
void restore_from_maximized(HWND hwnd, int command) {
    WindowObject* w = window_object(hwnd);
    UINT flags = SWP_FRAMECHANGED | swp_state_changed | ((w->style & WS_VISIBLE) ? 0u : UINT(SWP_SHOWWINDOW));
    if (command == SW_SHOWNOACTIVATE) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    w->style &= ~WS_MAXIMIZE;
    RECT r = w->normal_rect;
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
}

bool is_restore_command(int command) {
    return command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWNOACTIVATE;
}

// Hides a shown window; a child of a hidden window only loses the style.
BOOL hide(HWND hwnd) {
    SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
    WindowObject* w = window_object(hwnd);
    if (!w) return TRUE;
    if (w->parent && !is_visible_chain(parent_window(w))) {
        w->style &= ~WS_VISIBLE;
        return TRUE;
    }
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | child_show_flags(w));
    leave_hidden_window(hwnd);
    return TRUE;
}

void show(HWND hwnd, int command);

// Carries out a command that shows, restores or maximises; false when it changes nothing.
bool show_as(HWND hwnd, int command, bool was_visible) {
    WindowObject* w = window_object(hwnd);
    if (command == SW_SHOWMAXIMIZED) {
        // Showing it maximised once more changes nothing; an iconic window is restored to maximised.
        if (w->is_maximized() && was_visible) return false;
        if (w->is_iconic()) {
            w->restores_maximized = true;
            restore(hwnd, command);
        } else {
            maximize(hwnd, was_visible ? 0u : UINT(SWP_SHOWWINDOW));
        }
    } else if (w->is_iconic() && is_restore_command(command)) {
        restore(hwnd, command);
    } else if (w->is_maximized() && was_visible && is_restore_command(command)) {
        restore_from_maximized(hwnd, command);
    } else if (!was_visible) {
        show(hwnd, command);
    } else {
        return false;
    }
    return true;
}

// Shows a hidden window as it is (SW_SHOWNA a shown one as well, which changes nothing); a child of a hidden window
// only takes the style, since nothing of it can show yet.
void show(HWND hwnd, int command) {
    SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
    WindowObject* w = window_object(hwnd);
    if (!w) return;
    if (w->parent && !is_visible_chain(parent_window(w))) {
        w->style |= WS_VISIBLE;
        return;
    }
    UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | child_show_flags(w) | inactive_show_flags(command);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
}

}  // namespace

// After a window is hidden by ShowWindow or for its destruction: another window takes the activation, and
// the focus leaves it, as on Windows. SetWindowPos alone leaves both where they are.
void leave_hidden_window(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w || (w->style & WS_VISIBLE)) return;
    if (!w->parent && sys().active == hwnd) activate_next_top_level(hwnd);
    pass_focus_up(hwnd);
}

BOOL IsIconic(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    return w && w->is_iconic();
}

BOOL ShowWindow(HWND hwnd, int command) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) != 0;
    // A command no SW_ value names changes nothing; the program's start-up command is SW_SHOWNORMAL.
    if (command < SW_HIDE || command > SW_FORCEMINIMIZE) return was_visible;
    if (command == SW_SHOWDEFAULT) command = SW_SHOWNORMAL;
    bool was_iconic = w->is_iconic();
    if (command == SW_HIDE) return was_visible && hide(hwnd);
    // SW_SHOWNA of a shown window only tells it, with nothing changed.
    if (was_visible && command == SW_SHOWNA) {
        show(hwnd, command);
        return was_visible;
    }
    if (is_minimize_command(command)) {
        if (!(was_iconic && was_visible)) minimize(hwnd, command);
        return was_visible;
    }
    if (!show_as(hwnd, command, was_visible)) return was_visible;
    // A window that was iconic takes the focus where that activates nothing the command must not, and
    // an activated top-level one hears WM_ACTIVATE even when it already was the active window.
    if (!was_iconic || !(w = window_object(hwnd))) return was_visible;
    bool activating = is_activating_command(command);
    if (activating || sys().active == root_window(w)->handle) SetFocus(hwnd);
    if (activating && (w = window_object(hwnd)) && !w->parent) SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    return was_visible;
}

// The rectangle a maximised window fills: its parent's client area, or the screen.
RECT maximized_rect(WindowObject* w) {
    WindowObject* parent = parent_window(w);
    if (!parent) {
        SIZE screen = display().screen_size();
        return RECT{0, 0, screen.cx, screen.cy};
    }
    return RECT{0, 0, parent->client_rect.right - parent->client_rect.left,
                parent->client_rect.bottom - parent->client_rect.top};
}

void maximize(HWND hwnd, UINT flags) {
    WindowObject* w = window_object(hwnd);
    if (!w) return;
    w->restores_maximized = false;
    w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
    RECT r = maximized_rect(w);
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 flags | SWP_FRAMECHANGED | swp_state_changed);
}

namespace {

// Windows leaves a window alone, reporting success, when it is to go below a window of another parent.
bool is_foreign_insert_after(WindowObject* w, HWND after, UINT flags) {
    if ((flags & SWP_NOZORDER) || after == HWND_TOP || after == HWND_BOTTOM || after == HWND_TOPMOST ||
        after == HWND_NOTOPMOST || after == w->handle)
        return false;
    WindowObject* a = window_object(after);
    return a && a->parent != w->parent;
}

// Where the window is asked to go, in its parent's coordinates.
RECT wanted_rect(const RECT& old_window, const WINDOWPOS& pos) {
    RECT wanted = old_window;
    if (!(pos.flags & SWP_NOMOVE)) wanted = rect_offset(wanted, pos.x - wanted.left, pos.y - wanted.top);
    if (!(pos.flags & SWP_NOSIZE)) {
        wanted.right = wanted.left + pos.cx;
        wanted.bottom = wanted.top + pos.cy;
    }
    return wanted;
}

// What does not change is left out of the flags, as Windows does before it reports the change.
void leave_out_unchanged(WindowObject* w, const RECT& wanted, WINDOWPOS* pos) {
    const RECT& old_window = w->window_rect;
    if (wanted.left == old_window.left && wanted.top == old_window.top) pos->flags |= SWP_NOMOVE;
    if (wanted.right - wanted.left == old_window.right - old_window.left &&
        wanted.bottom - wanted.top == old_window.bottom - old_window.top)
        pos->flags |= SWP_NOSIZE;
    // Raised, a window stays below the windows it owns; Windows reports that place even when it is the
    // window's own, or the z-order is left alone.
    HWND requested = pos->hwndInsertAfter;
    pos->hwndInsertAfter = below_owned(w, requested);
    if (pos->hwndInsertAfter == requested && !changes_z_order(w, requested)) pos->flags |= SWP_NOZORDER;
    if (w->style & WS_VISIBLE)
        pos->flags &= ~SWP_SHOWWINDOW;
    else
        pos->flags &= ~SWP_HIDEWINDOW;
    if (!(pos->flags & SWP_SHOWWINDOW) && !IsWindowVisible(w->handle) && !(pos->flags & SWP_HIDEWINDOW))
        pos->flags |= SWP_NOREDRAW;
}

// Windows activates hidden windows too; children are never activated.
bool placement_activates(const WindowObject* w, UINT flags) {
    return !(flags & SWP_NOACTIVATE) && !(w->style & WS_CHILD) && sys().active != w->handle &&
           !(flags & SWP_HIDEWINDOW);
}

bool changes_nothing(UINT flags) {
    const UINT unchanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    return (flags & unchanged) == unchanged && !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
}

struct ClientChange {
    bool moved = false;
    bool sized = false;
};

// Puts the window where it goes, with its new shape, its z-order and its client area.
ClientChange move_window_record(WindowObject* w, const RECT& wanted, const WINDOWPOS& pos,
                                const std::optional<RegionData>* new_shape) {
    RECT old_window = w->window_rect, old_client = w->client_rect;
    if (new_shape) {
        w->has_shape = new_shape->has_value();
        w->shape = new_shape->has_value() ? **new_shape : RegionData{};
    }
    w->window_rect = wanted;
    if (!w->is_iconic() && !w->is_maximized()) w->normal_rect = wanted;
    if (!(pos.flags & SWP_NOZORDER)) link_after(w, pos.hwndInsertAfter);
    recompute_client_rect(w);
    ClientChange change;
    change.moved = old_client.left != w->client_rect.left || old_client.top != w->client_rect.top;
    change.sized = (old_client.right - old_client.left) != (w->client_rect.right - w->client_rect.left) ||
                   (old_client.bottom - old_client.top) != (w->client_rect.bottom - w->client_rect.top);
    bool geometry_changed = change.moved || change.sized || !EqualRect(&old_window, &w->window_rect);
    // The placements that minimise and restore a window leave its native surface where it is, at the
    // window's normal place and size: the display minimises and restores it.
    if (geometry_changed && (!(pos.flags & swp_state_changed) || w->is_maximized())) sync_native_geometry(w);
    return change;
}

// Shows or hides the window as the flags ask and works out what that and the move uncovered.
void show_and_expose(WindowObject* w, const PlacementBefore& before, UINT flags, bool activates) {
    if (flags & SWP_SHOWWINDOW) set_visible(w, true, activates);
    if (flags & SWP_HIDEWINDOW) set_visible(w, false, false);
    expose_placement(w, before, flags);
    // A refused restore is a change of frame of an iconic window: its native surface, which the window
    // manager may have restored already, is minimised again.
    if ((flags & swp_state_changed) || ((flags & SWP_FRAMECHANGED) && w->is_iconic())) sync_native_state(w);
}

// The report gives where the window now is.
void report_placement(WindowObject* w, WINDOWPOS* pos) {
    pos->x = w->window_rect.left;
    pos->y = w->window_rect.top;
    pos->cx = w->window_rect.right - w->window_rect.left;
    pos->cy = w->window_rect.bottom - w->window_rect.top;
    SendMessageA(w->handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(pos));
}

// SetWindowPos, with the window's new shape when SetWindowRgn gives one: the shape changes with the
// rest of the placement, so that what it uncovers is worked out with it.
BOOL place_window(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags,
                  const std::optional<RegionData>* new_shape) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    if (is_foreign_insert_after(w, insert_after, flags)) return TRUE;
    // The procedure sees the caller's values, sizes made non-negative, coordinates limited.
    WINDOWPOS pos{hwnd, insert_after, limited(x), limited(y), limited(std::max(cx, 0)), limited(std::max(cy, 0)),
                  flags};
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = window_object(hwnd))) return FALSE;
    // An iconic window stays where its icon lies until it is restored.
    if (w->is_iconic() && !(pos.flags & swp_state_changed)) pos.flags |= SWP_NOMOVE | SWP_NOSIZE;
    RECT wanted = wanted_rect(w->window_rect, pos);
    leave_out_unchanged(w, wanted, &pos);
    bool activates = placement_activates(w, pos.flags);
    // With nothing to change, Windows reports nothing, though it still activates the window.
    if (changes_nothing(pos.flags)) {
        if (activates) set_active_window(hwnd);
        return TRUE;
    }
    PlacementBefore before = note_placement(w);
    ClientChange change = move_window_record(w, wanted, pos, new_shape);
    show_and_expose(w, before, pos.flags, activates);
    // The activation comes before the change is reported.
    if (activates) {
        if (!(pos.flags & SWP_NOZORDER) || (pos.flags & SWP_SHOWWINDOW)) link_after(w, HWND_TOP);
        set_active_window(hwnd);
    }
    if (!change.moved) pos.flags |= SWP_NOCLIENTMOVE;
    if (!change.sized) pos.flags |= SWP_NOCLIENTSIZE;
    erase_after_placement(hwnd, pos.flags);
    if ((w = window_object(hwnd))) report_placement(w, &pos);
    return TRUE;
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    return place_window(hwnd, insert_after, x, y, cx, cy, flags, nullptr);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    if (!window_object(hwnd)) return 0;
    std::optional<RegionData> shape;
    if (RegionObject* r = region_object(region)) {
        shape = r->data;
        gdi_erase(region);  // the window owns the region from here on
    }
    // Windows reports the new shape as a change of frame.
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOCLIENTMOVE |
                 SWP_NOCLIENTSIZE | (redraw ? 0u : UINT(SWP_NOREDRAW));
    place_window(hwnd, nullptr, 0, 0, 0, 0, flags, &shape);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
    WindowObject* w = window_object(hwnd);
    RegionObject* r = region_object(region);
    if (!w || !r || !w->has_shape) return ERROR_REGION;
    r->data = w->shape;
    return r->data.complexity();
}
