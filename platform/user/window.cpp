// Windows: creation and destruction in Windows' message order, their state, long values and text.
#include <algorithm>
#include <cstring>

#include "platform/kernel/gbk.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/system_state.h"
#include "platform/user/rect.h"
#include "platform/user/top_level_surfaces.h"
#include "platform/user/window_class_lookup.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_placement.h"
#include "platform/user/window_tree.h"
#include "platform/win32.h"

namespace {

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
    // A window holds the capture to its WM_NCDESTROY; then it goes without a WM_CAPTURECHANGED.
    if (sys().capture == hwnd) {
        sys().capture = nullptr;
        sys().mouse_moved = true;
    }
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

// Windows gives every top-level window sibling clipping, and overlapped ones a caption.
DWORD creation_style(DWORD style) {
    if (!(style & WS_CHILD)) style |= WS_CLIPSIBLINGS;
    if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION;
    return style;
}

DWORD creation_ex_style(DWORD ex_style, DWORD style) {
    if ((ex_style & WS_EX_DLGMODALFRAME) || (!(ex_style & WS_EX_STATICEDGE) && (style & (WS_DLGFRAME | WS_THICKFRAME))))
        return ex_style | WS_EX_WINDOWEDGE;
    return ex_style & ~WS_EX_WINDOWEDGE;
}

// The window's record with its extra bytes, in the table: short of memory, no window.
WindowObject* new_window_record(const ClassObject* cls, const CREATESTRUCTA& cs, bool child) {
    WindowObject* w = nullptr;
    HWND hwnd = or_on_no_memory(HWND(nullptr), [&] {
        auto object = std::make_unique<WindowObject>();
        w = object.get();
        w->cls = cls;
        w->proc = cls->wc.lpfnWndProc;
        w->instance = cs.hInstance;
        // Shown by ShowWindow later; a window asked for iconic is made normal, and ShowWindow minimises it.
        w->style = DWORD(cs.style) & ~(WS_VISIBLE | WS_MINIMIZE);
        w->ex_style = cs.dwExStyle;
        if (child) {
            w->parent = cs.hwndParent;
        } else {
            WindowObject* owner = root_window(window_object(cs.hwndParent));
            w->owner = owner ? owner->handle : nullptr;
        }
        w->id = reinterpret_cast<LONG_PTR>(cs.hMenu);
        w->extra.assign(size_t(std::max(cls->wc.cbWndExtra, 0)), 0);
        w->window_rect = RECT{cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0)};
        w->normal_rect = w->window_rect;
        return reinterpret_cast<HWND>(sys().windows.insert(std::move(object)));
    });
    if (!hwnd) return nullptr;
    w->handle = hwnd;
    return w;
}

// Discards a window that was never born: no message has reached it, so none is sent as it goes.
void discard_unborn(WindowObject* w, bool linked) {
    if (linked) unlink(w);
    sys().windows.erase(reinterpret_cast<uintptr_t>(w->handle));
}

// Links the new window among its siblings and gives it its client area and, a top-level one, its native
// window; false, with the window discarded, when the memory or the display fails.
bool link_and_place(WindowObject* w, LPCSTR window_name) {
    // A new window with the child style goes to the bottom of its siblings (a top-level one too),
    // any other to the top.
    auto& siblings = siblings_of(w);
    bool linked = or_on_no_memory(false, [&] {
        siblings.insert(w->style & WS_CHILD ? siblings.end() : siblings.begin(), w->handle);
        return true;
    });
    if (!linked) {
        discard_unborn(w, false);
        return false;
    }
    bool placed = or_on_no_memory(false, [&] {
        recompute_client_rect(w);
        return true;
    });
    if (!placed) {
        discard_unborn(w, true);
        return false;
    }
    // A top-level window whose client area is empty (a hidden owner) has nothing to show or lend: its native
    // window is made only if it ever shows.
    if (w->parent || rect_empty(w->client_rect)) return true;
    w->text = window_name ? window_name : "";
    bool made = make_native_surface(w);
    w->text.clear();
    // A top-level window's pixels are its biggest allocation: without the memory, no window.
    if (!made) discard_unborn(w, true);
    return made;
}

// Sends a message during creation and looks the window up again: its procedure may have destroyed it.
WindowObject* send_and_recheck(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    SendMessageA(hwnd, message, wparam, lparam);
    return window_object(hwnd);
}

// WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE in Windows' order; false when the window refused or did
// not survive them.
bool send_creation_messages(HWND hwnd, CREATESTRUCTA* cs) {
    auto lparam = reinterpret_cast<LPARAM>(cs);
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, lparam)) {
        free_window(hwnd);
        return false;
    }
    if (!window_object(hwnd)) return false;
    if (SendMessageA(hwnd, WM_CREATE, 0, lparam) == -1) {
        DestroyWindow(hwnd);
        return false;
    }
    WindowObject* w = window_object(hwnd);
    if (!w) return false;
    int cw = w->client_rect.right - w->client_rect.left, ch = w->client_rect.bottom - w->client_rect.top;
    if (!(w = send_and_recheck(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch)))) return false;
    return send_and_recheck(hwnd, WM_MOVE, 0, MAKELPARAM(w->client_rect.left, w->client_rect.top)) != nullptr;
}

// WM_PARENTNOTIFY: a child tells its parent it was created or is being destroyed, unless it asks not to.
// Only windows with the child style tell their parent; a popup placed in a parent does not.
void notify_parent(WindowObject* w, UINT event) {
    if (w->parent && (w->style & WS_CHILD) && !(w->ex_style & WS_EX_NOPARENTNOTIFY))
        SendMessageA(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(event, LOWORD(w->id)), reinterpret_cast<LPARAM>(w->handle));
}

}  // namespace

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const ClassObject* cls = find_window_class(class_name, instance ? instance : GetModuleHandleA(nullptr));
    if (!cls) return nullptr;
    // With WS_POPUP as well, a window is a top-level window owned through its parent, as on Windows.
    bool child = (style & (WS_CHILD | WS_POPUP)) == WS_CHILD;
    if (child && !window_object(parent)) return nullptr;
    style = creation_style(style);
    ex_style = creation_ex_style(ex_style, style);
    CREATESTRUCTA cs{param, instance, menu,        parent,      height,     width,
                     y,     x,        LONG(style), window_name, class_name, ex_style};
    WindowObject* w = new_window_record(cls, cs, child);
    if (!w || !link_and_place(w, window_name)) return nullptr;
    HWND hwnd = w->handle;
    if (!send_creation_messages(hwnd, &cs)) return nullptr;
    // A window asked for maximised is maximised before it is shown, and so goes on top of its siblings.
    if (window_object(hwnd)->is_maximized()) maximize(hwnd, SWP_NOACTIVATE);
    if (!window_object(hwnd)) return nullptr;
    notify_parent(window_object(hwnd), WM_CREATE);
    if ((style & WS_VISIBLE) && window_object(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return window_object(hwnd) ? hwnd : nullptr;
}

// The layer's windows keep their text in GBK, as ANSI windows on a Chinese system do; a character GBK lacks
// becomes '?'.
HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    if (!class_name) return nullptr;
    std::optional<std::string> gbk_class = utf16_to_gbk(class_name);
    std::optional<std::string> gbk_name = window_name ? utf16_to_gbk(window_name) : std::string();
    if (!gbk_class || !gbk_name) return nullptr;
    return CreateWindowExA(ex_style, gbk_class->c_str(), window_name ? gbk_name->c_str() : nullptr, style, x, y, width,
                           height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    if (w->destroying) return TRUE;
    w->destroying = true;
    notify_parent(w, WM_DESTROY);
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
    send_destroy(hwnd);
    free_window(hwnd);
    return TRUE;
}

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
    if (enable && !was_disabled) return was_disabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        // Disabling cancels the window's modes each time, disabled already or not; only the window that
        // has the focus itself loses it.
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if ((w = window_object(hwnd)) == nullptr || was_disabled) return was_disabled;
        w->style |= WS_DISABLED;
        if (sys().focus == hwnd) SetFocus(nullptr);
    }
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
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
