// The window tree: parents, roots and whether a window shows through all its ancestors.
#include "platform/user/window_tree.h"

#include <algorithm>
#include <strings.h>

#include "platform/system_state.h"
#include "platform/user/window_class_lookup.h"
#include "platform/user/top_level_surfaces.h"
#include "platform/user/window_geometry.h"
#include "platform/win32.h"

WindowObject* parent_window(WindowObject* w) { return w ? window_object(w->parent) : nullptr; }

WindowObject* root_window(WindowObject* w) {
    while (w && w->parent) w = window_object(w->parent);
    return w;
}

bool is_visible_chain(WindowObject* w) {
    for (; w; w = parent_window(w)) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!w->parent) return !w->is_iconic();
    }
    return false;
}

bool shows_only_frame(const WindowObject* w) { return w && !w->parent && (w->style & WS_VISIBLE) && w->is_iconic(); }

bool is_descendant_or_self(HWND ancestor, HWND hwnd) {
    for (WindowObject* w = window_object(hwnd); w; w = parent_window(w))
        if (w->handle == ancestor) return true;
    return false;
}

std::vector<HWND>& siblings_of(WindowObject* w) {
    WindowObject* parent = parent_window(w);
    return parent ? parent->children : sys().top_levels;
}

void unlink(WindowObject* w) {
    auto& list = siblings_of(w);
    list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
}

bool is_owned_by(WindowObject* w, HWND owner) {
    for (int depth = 0; w && w->owner && depth < 64; ++depth, w = window_object(w->owner))
        if (w->owner == owner) return true;
    return false;
}

HWND below_owned(WindowObject* w, HWND after) {
    bool to_top = after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST;
    if (w->parent || !to_top) return after;
    HWND lowest = after;
    for (HWND top : sys().top_levels)
        if (top != w->handle && is_owned_by(window_object(top), w->handle)) lowest = top;
    return lowest;
}

// Places w directly below `after`, or at the top or bottom.
void link_after(WindowObject* w, HWND after) {
    after = below_owned(w, after);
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

HWND GetDesktopWindow() { return desktop_window(); }

HWND GetParent(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w) return nullptr;
    // A popup answers its owner, a child its parent (the desktop for one placed on it), anything else nothing.
    if (w->style & WS_POPUP) return w->owner;
    if (w->style & WS_CHILD) return w->parent ? w->parent : desktop_window();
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
    // Placed in its new parent first, then shown again as ShowWindow shows it.
    SetWindowPos(hwnd, HWND_TOP, relative.left, relative.top, 0, 0, SWP_NOSIZE);
    if (was_visible && window_object(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return old;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w || hwnd == parent) return FALSE;
    // The chain goes up through windows with the child style only.
    for (WindowObject* up = parent_window(w); up && (w->style & WS_CHILD); w = up, up = parent_window(w))
        if (up->handle == parent) return TRUE;
    return FALSE;
}
