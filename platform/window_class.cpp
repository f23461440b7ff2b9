// Window classes: registered by name (compared case-insensitively, as Windows does).
#include <strings.h>

#include "platform/system_classes.h"
#include "platform/system_state.h"
#include "platform/win32.h"
#include "platform/window_class_lookup.h"

const ClassObject* find_window_class(LPCSTR name) {
    register_system_classes();
    if (!name) return nullptr;
    for (const auto& cls : sys().classes) {
        if (IS_INTRESOURCE(name) ? cls->atom == LOWORD(reinterpret_cast<ULONG_PTR>(name))
                                 : strcasecmp(cls->name.c_str(), name) == 0)
            return cls.get();
    }
    return nullptr;
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return 0;
    if (find_window_class(wc->lpszClassName)) return 0;  // ERROR_CLASS_ALREADY_EXISTS
    auto cls = std::make_unique<ClassObject>();
    cls->name = wc->lpszClassName;
    cls->wc = *wc;
    cls->wc.lpszClassName = nullptr;  // the name lives in cls->name
    cls->wc.lpszMenuName = nullptr;
    cls->atom = sys().next_atom++;
    ATOM atom = cls->atom;
    sys().classes.push_back(std::move(cls));
    return atom;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR class_name, WNDCLASSA* wc) {
    const ClassObject* cls = find_window_class(class_name);
    if (!cls) return FALSE;
    if (wc) {
        *wc = cls->wc;
        wc->lpszClassName = class_name;
    }
    return TRUE;
}

BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE) {
    auto& classes = sys().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (it->get() != find_window_class(class_name)) continue;
        bool in_use = false;
        sys().windows.for_each([&](const WindowObject& window) { in_use |= window.cls == it->get(); });
        if (in_use) return FALSE;
        classes.erase(it);
        return TRUE;
    }
    return FALSE;
}
