// Windows: creation and destruction in Windows' message order, the tree and its z-order, placement.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/user/activation.h"
#include "platform/kernel/gbk.h"
#include "platform/gdi/gdi_object.h"
#include "platform/user/hit_test.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/user/placement_exposure.h"
#include "platform/user/rect.h"
#include "platform/user/resource_table.h"
#include "platform/system_state.h"
#include "platform/user/update_region.h"
#include "platform/win32.h"
#include "platform/user/window_class_lookup.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_tree.h"

namespace {

std::vector<HWND>& siblings_of(WindowObject* w) {
    WindowObject* parent = parent_window(w);
    return parent ? parent->children : sys().top_levels;
}

void unlink(WindowObject* w) {
    auto& list = siblings_of(w);
    list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
}

// Places w directly below `after`, or at the top or bottom.
void link_after(WindowObject* w, HWND after) {
    auto& list = siblings_of(w);
    list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), w->handle);
        return;
    }
    auto it = std::find(list.begin(), list.end(), after);
    if (after == HWND_BOTTOM || it == list.end())
        list.push_back(w->handle);
    else
        list.insert(it + 1, w->handle);
}

SurfaceRequest surface_request(WindowObject* w) {
    SurfaceRequest request;
    request.title_utf8 = gbk_to_utf8(w->text);
    // An iconic window's native surface is at its normal place and size; the display minimises it.
    request.client = w->is_iconic() ? client_rect_within(w, w->normal_rect) : w->client_rect;
    request.has_caption = (w->style & WS_CAPTION) == WS_CAPTION;
    request.minimize_box = (w->style & WS_MINIMIZEBOX) != 0;
    request.maximize_box = (w->style & WS_MAXIMIZEBOX) != 0;
    request.resizable = (w->style & WS_THICKFRAME) != 0;
    request.tool_window = (w->ex_style & WS_EX_TOOLWINDOW) != 0;
    request.dialog = (w->ex_style & WS_EX_DLGMODALFRAME) != 0;
    if (const WindowObject* owner = window_object(w->owner)) request.owner = owner->native_surface;
    return request;
}

// The top-level window's native window with its pixels, its title and its big icon; false, with nothing
// made, when the display or the memory for its pixels fails.
bool make_native_surface(WindowObject* w) {
    w->native_surface = display().create_surface(surface_request(w));
    bool has_pixels = w->native_surface && or_on_no_memory(false, [&] {
                          fit_top_level_pixels(w);
                          return true;
                      });
    if (!has_pixels) {
        w->lent_pixels = nullptr;
        if (w->native_surface) display().destroy_surface(w->native_surface);
        w->native_surface = 0;
        return false;
    }
    if (w->icon_big) display().set_icon(w->native_surface, icon_image(w->icon_big));
    return true;
}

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

void release_capture_within(HWND hwnd) {
    if (sys().capture && is_descendant_or_self(hwnd, sys().capture)) ReleaseCapture();
}

void send_destroy(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w) return;
    if (sys().focus == hwnd) sys().focus = nullptr;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    w = window_object(hwnd);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND child : children) send_destroy(child);
}

void free_window(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND child : children) free_window(child);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    w = window_object(hwnd);
    if (!w) return;
    if (w->has_shape) w->has_shape = false;
    unlink(w);
    w->lent_pixels = nullptr;
    if (w->native_surface) display().destroy_surface(w->native_surface);
    if (sys().active == hwnd) sys().active = nullptr;
    if (sys().focus == hwnd) sys().focus = nullptr;
    if (sys().last_click.hwnd == hwnd) sys().last_click = {};
    sys().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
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

// After a window is hidden: another window takes the activation, and the focus leaves it, as on Windows.
void leave_hidden_window(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w || (w->style & WS_VISIBLE)) return;
    if (!w->parent && sys().active == hwnd) activate_next_top_level(hwnd);
    if ((w = window_object(hwnd)) && sys().focus && is_descendant_or_self(hwnd, sys().focus)) {
        WindowObject* parent = parent_window(w);
        SetFocus(parent ? parent->handle : nullptr);
    }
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

// Where an iconic window lies: a top-level one off the screen, where Windows hides minimised windows;
// a child at the bottom left of its parent's client area.
RECT icon_rect(WindowObject* w) {
    POINT at{-32000, -32000};
    if (WindowObject* parent = parent_window(w))
        at = POINT{0, parent->client_rect.bottom - parent->client_rect.top - icon_size.cy};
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

// Children are never activated or reordered by being shown.
UINT child_show_flags(WindowObject* w) { return w->parent ? SWP_NOACTIVATE | SWP_NOZORDER : 0u; }

// An iconic window has no keyboard focus; only SW_SHOWMINIMIZED activates it, and SW_MINIMIZE passes the
// activation on to the next top-level window, as Windows documents.
void minimize(HWND hwnd, int command) {
    WindowObject* w = window_object(hwnd);
    if (sys().focus && is_descendant_or_self(hwnd, sys().focus)) SetFocus(nullptr);
    if (!(w = window_object(hwnd))) return;
    UINT flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOCOPYBITS | swp_state_changed;
    if (command != SW_SHOWMINIMIZED) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    w->style |= WS_MINIMIZE;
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
    w->style &= ~WS_MINIMIZE;
    RECT r = w->normal_rect;
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 flags | SWP_NOCOPYBITS | swp_state_changed);
}

// Shows a hidden window as it is; a child of a hidden window only takes the style, since nothing of it
// can show yet.
void show(HWND hwnd, int command) {
    SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
    WindowObject* w = window_object(hwnd);
    if (!w) return;
    if (w->parent && !is_visible_chain(parent_window(w))) {
        w->style |= WS_VISIBLE;
        return;
    }
    UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | child_show_flags(w) |
                 (is_activating_command(command) ? 0u : UINT(SWP_NOACTIVATE));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
}

}  // namespace

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const ClassObject* cls = find_window_class(class_name, instance ? instance : GetModuleHandleA(nullptr));
    if (!cls) return nullptr;
    // With WS_POPUP as well, a window is a top-level window owned through its parent, as on Windows.
    bool child = (style & (WS_CHILD | WS_POPUP)) == WS_CHILD;
    if (child && !window_object(parent)) return nullptr;

    // Windows gives every top-level window sibling clipping, and overlapped ones a caption.
    if (!(style & WS_CHILD)) style |= WS_CLIPSIBLINGS;
    if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION;
    if ((ex_style & WS_EX_DLGMODALFRAME) || (!(ex_style & WS_EX_STATICEDGE) && (style & (WS_DLGFRAME | WS_THICKFRAME))))
        ex_style |= WS_EX_WINDOWEDGE;
    else
        ex_style &= ~WS_EX_WINDOWEDGE;

    SystemState& s = sys();
    WindowObject* w = nullptr;
    // The window's record with its extra bytes, in the table: short of memory, no window.
    HWND hwnd = or_on_no_memory(HWND(nullptr), [&] {
        auto object = std::make_unique<WindowObject>();
        w = object.get();
        w->cls = cls;
        w->proc = cls->wc.lpfnWndProc;
        w->instance = instance;
        // Shown by ShowWindow below; a window asked for iconic is made normal, and ShowWindow minimises it.
        w->style = style & ~(WS_VISIBLE | WS_MINIMIZE);
        w->ex_style = ex_style;
        if (child) {
            w->parent = parent;
        } else {
            WindowObject* owner = root_window(window_object(parent));
            w->owner = owner ? owner->handle : nullptr;
        }
        w->id = reinterpret_cast<LONG_PTR>(menu);
        w->extra.assign(size_t(std::max(cls->wc.cbWndExtra, 0)), 0);
        w->window_rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
        w->normal_rect = w->window_rect;
        return reinterpret_cast<HWND>(s.windows.insert(std::move(object)));
    });
    if (!hwnd) return nullptr;
    w->handle = hwnd;
    // A new window with the child style goes to the bottom of its siblings (a top-level one too),
    // any other to the top.
    auto& siblings = w->parent ? window_object(w->parent)->children : s.top_levels;
    bool linked = or_on_no_memory(false, [&] {
        siblings.insert(style & WS_CHILD ? siblings.end() : siblings.begin(), hwnd);
        return true;
    });
    if (!linked) {
        s.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
        return nullptr;
    }
    bool placed = or_on_no_memory(false, [&] {
        recompute_client_rect(w);
        return true;
    });

    if (!placed) {
        unlink(w);
        s.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
        return nullptr;
    }

    // A top-level window whose client area is empty (a hidden owner) has nothing to show or lend: its native
    // window is made only if it ever shows.
    if (!w->parent && !rect_empty(w->client_rect)) {
        w->text = window_name ? window_name : "";
        bool made = make_native_surface(w);
        w->text.clear();
        // A top-level window's pixels are its biggest allocation: without the memory, no window.
        if (!made) {
            unlink(w);
            s.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
            return nullptr;
        }
    }

    CREATESTRUCTA cs{param, instance, menu,        parent,      height,     width,
                     y,     x,        LONG(style), window_name, class_name, ex_style};
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        free_window(hwnd);
        return nullptr;
    }
    if (!window_object(hwnd)) return nullptr;
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    w = window_object(hwnd);
    if (!w) return nullptr;
    int cw = w->client_rect.right - w->client_rect.left, ch = w->client_rect.bottom - w->client_rect.top;
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch));
    w = window_object(hwnd);
    if (!w) return nullptr;
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(w->client_rect.left, w->client_rect.top));
    w = window_object(hwnd);
    if (!w) return nullptr;
    if (w->parent && !(w->ex_style & WS_EX_NOPARENTNOTIFY))
        SendMessageA(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(w->id)), reinterpret_cast<LPARAM>(hwnd));
    if ((style & WS_VISIBLE) && window_object(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return window_object(hwnd) ? hwnd : nullptr;
}

// The layer's windows keep their text in GBK, as ANSI windows on a Chinese system do; a character GBK lacks
// becomes '?'.
HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    if (!class_name) return nullptr;
    std::string gbk_class = utf16_to_gbk(class_name);
    std::string gbk_name = window_name ? utf16_to_gbk(window_name) : std::string();
    return CreateWindowExA(ex_style, gbk_class.c_str(), window_name ? gbk_name.c_str() : nullptr, style, x, y, width,
                           height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    if (w->destroying) return TRUE;
    w->destroying = true;
    if (w->parent && !(w->ex_style & WS_EX_NOPARENTNOTIFY))
        SendMessageA(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, LOWORD(w->id)), reinterpret_cast<LPARAM>(hwnd));
    // Only children hear WM_SHOWWINDOW as they are hidden for destruction.
    if ((w = window_object(hwnd)) && (w->style & WS_VISIBLE)) {
        if (w->style & WS_CHILD)
            ShowWindow(hwnd, SW_HIDE);
        else
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    // A hidden window can be the active one too: it gives the activation up before it goes.
    leave_hidden_window(hwnd);
    if (!window_object(hwnd)) return TRUE;
    std::vector<HWND> owned;
    for (HWND top : sys().top_levels)
        if (WindowObject* t = window_object(top); t && t->owner == hwnd) owned.push_back(top);
    for (HWND o : owned) DestroyWindow(o);
    release_capture_within(hwnd);
    send_destroy(hwnd);
    free_window(hwnd);
    return TRUE;
}

HWND GetDesktopWindow() { return desktop_window(); }

BOOL IsWindow(HWND hwnd) { return window_object(hwnd) != nullptr || (hwnd && hwnd == desktop_window()); }

BOOL IsWindowVisible(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    for (; w; w = parent_window(w))
        if (!(w->style & WS_VISIBLE)) return FALSE;
    return window_object(hwnd) != nullptr;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) != 0;
    if (bool(enable) == !was_disabled) return was_disabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if ((w = window_object(hwnd)) == nullptr) return was_disabled;
        w->style |= WS_DISABLED;
        if (sys().focus && is_descendant_or_self(hwnd, sys().focus)) SetFocus(nullptr);
    }
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

BOOL IsIconic(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    return w && w->is_iconic();
}

BOOL ShowWindow(HWND hwnd, int command) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) != 0;
    bool was_iconic = w->is_iconic();
    if (command == SW_HIDE) {
        if (!was_visible) return FALSE;
        SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = window_object(hwnd))) return was_visible;
        if (w->parent && !is_visible_chain(parent_window(w))) {
            w->style &= ~WS_VISIBLE;
            return was_visible;
        }
        // SetWindowPos moves the activation and the focus out of the hidden window.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | child_show_flags(w));
        return was_visible;
    }
    if (is_minimize_command(command)) {
        if (!(was_iconic && was_visible)) minimize(hwnd, command);
        return was_visible;
    }
    if (was_iconic && (command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWNOACTIVATE))
        restore(hwnd, command);
    else if (!was_visible)
        show(hwnd, command);
    else
        return was_visible;
    // A window that was iconic takes the focus where that activates nothing the command must not, and
    // an activated top-level one hears WM_ACTIVATE even when it already was the active window.
    if (!was_iconic || !(w = window_object(hwnd))) return was_visible;
    bool activating = is_activating_command(command);
    if (activating || sys().active == root_window(w)->handle) SetFocus(hwnd);
    if (activating && (w = window_object(hwnd)) && !w->parent) SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    return was_visible;
}

namespace {

// SetWindowPos, with the window's new shape when SetWindowRgn gives one: the shape changes with the
// rest of the placement, so that what it uncovers is worked out with it.
BOOL place_window(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags,
                  const std::optional<RegionData>* new_shape) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    // The procedure sees the caller's values, sizes made non-negative, coordinates limited.
    WINDOWPOS pos{hwnd, insert_after, limited(x), limited(y), limited(std::max(cx, 0)), limited(std::max(cy, 0)),
                  flags};
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = window_object(hwnd))) return FALSE;
    // An iconic window stays where its icon lies until it is restored.
    if (w->is_iconic() && !(pos.flags & swp_state_changed)) pos.flags |= SWP_NOMOVE | SWP_NOSIZE;

    RECT old_window = w->window_rect, old_client = w->client_rect;
    RECT wanted = old_window;
    if (!(pos.flags & SWP_NOMOVE)) wanted = rect_offset(wanted, pos.x - wanted.left, pos.y - wanted.top);
    if (!(pos.flags & SWP_NOSIZE)) {
        wanted.right = wanted.left + pos.cx;
        wanted.bottom = wanted.top + pos.cy;
    }
    // What does not change is left out of the flags, as Windows does before it reports the change.
    if (wanted.left == old_window.left && wanted.top == old_window.top) pos.flags |= SWP_NOMOVE;
    if (wanted.right - wanted.left == old_window.right - old_window.left &&
        wanted.bottom - wanted.top == old_window.bottom - old_window.top)
        pos.flags |= SWP_NOSIZE;
    if (!changes_z_order(w, pos.hwndInsertAfter)) pos.flags |= SWP_NOZORDER;
    if (w->style & WS_VISIBLE)
        pos.flags &= ~SWP_SHOWWINDOW;
    else
        pos.flags &= ~SWP_HIDEWINDOW;
    if (!(pos.flags & SWP_SHOWWINDOW) && !IsWindowVisible(hwnd) && !(pos.flags & SWP_HIDEWINDOW))
        pos.flags |= SWP_NOREDRAW;
    // Windows activates hidden windows too; children are never activated.
    bool activates = !(pos.flags & SWP_NOACTIVATE) && !(w->style & WS_CHILD) && sys().active != hwnd &&
                     !(pos.flags & SWP_HIDEWINDOW);
    // With nothing to change, Windows reports nothing, though it still activates the window.
    const UINT unchanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    if ((pos.flags & unchanged) == unchanged && !(pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED))) {
        if (activates) set_active_window(hwnd);
        return TRUE;
    }

    PlacementBefore before = note_placement(w);
    if (new_shape) {
        w->has_shape = new_shape->has_value();
        w->shape = new_shape->has_value() ? **new_shape : RegionData{};
    }
    w->window_rect = wanted;
    if (!w->is_iconic()) w->normal_rect = wanted;
    if (!(pos.flags & SWP_NOZORDER)) link_after(w, pos.hwndInsertAfter);
    recompute_client_rect(w);
    bool moved = old_client.left != w->client_rect.left || old_client.top != w->client_rect.top;
    bool sized = (old_client.right - old_client.left) != (w->client_rect.right - w->client_rect.left) ||
                 (old_client.bottom - old_client.top) != (w->client_rect.bottom - w->client_rect.top);
    bool geometry_changed = moved || sized || !EqualRect(&old_window, &w->window_rect);
    // The placements that minimise and restore a window leave its native surface where it is, at the
    // window's normal place and size: the display minimises and restores it.
    if (geometry_changed && !(pos.flags & swp_state_changed)) sync_native_geometry(w);
    if (pos.flags & SWP_SHOWWINDOW) set_visible(w, true, activates);
    if (pos.flags & SWP_HIDEWINDOW) set_visible(w, false, false);
    expose_placement(w, before, pos.flags);
    // A refused restore is a change of frame of an iconic window: its native surface, which the window
    // manager may have restored already, is minimised again.
    if ((pos.flags & swp_state_changed) || ((pos.flags & SWP_FRAMECHANGED) && w->is_iconic())) sync_native_state(w);
    // The activation comes before the change is reported.
    if (activates) {
        if (!(pos.flags & SWP_NOZORDER) || (pos.flags & SWP_SHOWWINDOW)) link_after(w, HWND_TOP);
        set_active_window(hwnd);
    }
    if (!moved) pos.flags |= SWP_NOCLIENTMOVE;
    if (!sized) pos.flags |= SWP_NOCLIENTSIZE;
    erase_after_placement(hwnd, pos.flags);
    if (!(w = window_object(hwnd))) return TRUE;
    // The report gives where the window now is.
    pos.x = w->window_rect.left;
    pos.y = w->window_rect.top;
    pos.cx = w->window_rect.right - w->window_rect.left;
    pos.cy = w->window_rect.bottom - w->window_rect.top;
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (pos.flags & SWP_HIDEWINDOW) leave_hidden_window(hwnd);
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

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    if (hwnd && hwnd == desktop_window() && rect) return GetClientRect(hwnd, rect);
    WindowObject* w = window_object(hwnd);
    if (!w || !rect) return FALSE;
    *rect = w->window_rect;
    if (WindowObject* parent = parent_window(w)) {
        POINT o = client_origin_on_screen(parent);
        *rect = rect_offset(*rect, o.x, o.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (hwnd && hwnd == desktop_window() && rect) {
        SIZE screen = display().screen_size();
        *rect = RECT{0, 0, screen.cx, screen.cy};
        return TRUE;
    }
    WindowObject* w = window_object(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->client_rect.right - w->client_rect.left, w->client_rect.bottom - w->client_rect.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    WindowObject* w = window_object(hwnd);
    if (!w || !point) return FALSE;
    POINT o = client_origin_on_screen(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    WindowObject* w = window_object(hwnd);
    if (!w || !point) return FALSE;
    POINT o = client_origin_on_screen(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w) return nullptr;
    // A popup answers its owner, a child its parent, anything else nothing.
    if (w->style & WS_POPUP) return w->owner;
    if (w->style & WS_CHILD) return w->parent;
    return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    WindowObject* w = window_object(hwnd);
    if (!w) return nullptr;
    switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : desktop_window();
    case GA_ROOT: return root_window(w)->handle;
    case GA_ROOTOWNER: {
        HWND root = hwnd;
        while (HWND up = GetParent(root)) root = up;
        return root;
    }
    default: return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT command) {
    WindowObject* w = window_object(hwnd);
    if (!w) return nullptr;
    if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (command == GW_OWNER) return w->owner;
    auto& list = siblings_of(w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (command) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it + 1) != list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != list.begin() ? *(it - 1) : nullptr;
    default: return nullptr;
    }
}

// A point on none of the windows is on the desktop.
HWND WindowFromPoint(POINT p) {
    HWND hwnd = window_at(sys().top_levels, p);
    return hwnd ? hwnd : desktop_window();
}

HWND FindWindowExA(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name) {
    std::vector<HWND> candidates;
    if (parent) {
        WindowObject* p = window_object(parent);
        if (!p) return nullptr;
        candidates = p->children;
    } else {
        candidates = sys().top_levels;
    }
    auto it = candidates.begin();
    if (child_after) {
        it = std::find(candidates.begin(), candidates.end(), child_after);
        if (it == candidates.end()) return nullptr;
        ++it;
    }
    for (; it != candidates.end(); ++it) {
        WindowObject* w = window_object(*it);
        if (!w) continue;
        if (class_name && !is_class_named(w->cls, class_name)) continue;
        // Windows compares titles without regard to case.
        if (window_name && strcasecmp(w->text.c_str(), window_name) != 0) continue;
        return *it;
    }
    return nullptr;
}

namespace {

// A non-negative index reads or writes the window's extra bytes; false when they do not reach that far.
bool extra_bytes(WindowObject* w, int index, size_t size, uint8_t** at) {
    if (index < 0 || size_t(index) + size > w->extra.size()) return false;
    *at = w->extra.data() + index;
    return true;
}

}  // namespace

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    WindowObject* w = window_object(hwnd);
    if (!w) return 0;
    if (uint8_t* at = nullptr; extra_bytes(w, index, sizeof(LONG_PTR), &at)) {
        LONG_PTR value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    switch (index) {
    case GWL_STYLE: return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE: return LONG_PTR(LONG(w->ex_style));
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_USERDATA: return w->user_data;
    case GWLP_ID: return w->id;
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    WindowObject* w = window_object(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    if (uint8_t* at = nullptr; extra_bytes(w, index, sizeof(LONG_PTR), &at)) {
        std::memcpy(at, &value, sizeof value);
        return old;
    }
    switch (index) {
    case GWL_STYLE: w->style = DWORD(value); break;
    case GWL_EXSTYLE: w->ex_style = DWORD(value); break;
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_USERDATA: w->user_data = value; break;
    case GWLP_ID: w->id = value; break;
    case GWLP_HWNDPARENT: {
        // A top-level window takes a new owner; any other a new parent.
        if (w->parent) return reinterpret_cast<LONG_PTR>(SetParent(hwnd, reinterpret_cast<HWND>(value)));
        WindowObject* owner = window_object(reinterpret_cast<HWND>(value));
        w->owner = owner ? owner->handle : nullptr;
        break;
    }
    default: return 0;
    }
    return old;
}

// At non-negative indexes these take a LONG of the extra bytes, where the Ptr calls take a LONG_PTR.
LONG GetWindowLongA(HWND hwnd, int index) {
    WindowObject* w = window_object(hwnd);
    if (uint8_t* at = nullptr; w && extra_bytes(w, index, sizeof(LONG), &at)) {
        LONG value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    return index < 0 ? LONG(GetWindowLongPtrA(hwnd, index)) : 0;
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    WindowObject* w = window_object(hwnd);
    if (uint8_t* at = nullptr; w && extra_bytes(w, index, sizeof(LONG), &at)) {
        LONG old;
        std::memcpy(&old, at, sizeof old);
        std::memcpy(at, &value, sizeof value);
        return old;
    }
    return index < 0 ? LONG(SetWindowLongPtrA(hwnd, index, value)) : 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int max_count) {
    // No room for even the terminator: Windows does not ask the window.
    if (max_count <= 0 || !buffer) return 0;
    return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(max_count), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) { return int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    return w && w->parent ? int(w->id) : 0;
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

HWND SetParent(HWND hwnd, HWND new_parent) {
    WindowObject* w = window_object(hwnd);
    if (new_parent == desktop_window()) new_parent = nullptr;
    WindowObject* p = window_object(new_parent);
    if (!w || (new_parent && !p) || (new_parent && is_descendant_or_self(hwnd, new_parent))) return nullptr;
    HWND old = w->parent ? w->parent : desktop_window();
    BOOL was_visible = ShowWindow(hwnd, SW_HIDE);
    if (!(w = window_object(hwnd)) || (new_parent && !window_object(new_parent))) return nullptr;
    // The window keeps its place on the screen until it is placed in its new parent below.
    POINT before = client_origin_on_screen(w);
    RECT relative = w->window_rect;
    RECT on_screen = rect_offset(relative, before.x - w->client_rect.left, before.y - w->client_rect.top);
    unlink(w);
    if (w->parent && !new_parent) {
        w->native_surface = display().create_surface(surface_request(w));
    } else if (!w->parent && new_parent && w->native_surface) {
        display().destroy_surface(w->native_surface);
        w->native_surface = 0;
    }
    w->parent = new_parent;
    siblings_of(w).insert(siblings_of(w).begin(), hwnd);
    POINT origin = new_parent ? client_origin_on_screen(p) : POINT{0, 0};
    w->window_rect = rect_offset(on_screen, -origin.x, -origin.y);
    recompute_client_rect(w);
    SetWindowPos(hwnd, HWND_TOP, relative.left, relative.top, 0, 0, SWP_NOSIZE | (was_visible ? SWP_SHOWWINDOW : 0u));
    return old;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w || hwnd == parent) return FALSE;
    for (w = parent_window(w); w; w = parent_window(w))
        if (w->handle == parent) return TRUE;
    return FALSE;
}
