// Window classes: registered per instance by name (compared case-insensitively, as Windows does).
#include <strings.h>

#include "platform/system_state.h"
#include "platform/win32.h"
#include "platform/user/window_class_lookup.h"

namespace {

// A class registered without an instance belongs to the executable, as on Windows.
HINSTANCE owning_instance(HINSTANCE instance) { return instance ? instance : GetModuleHandleA(nullptr); }

bool names_class(const ClassObject& cls, LPCSTR name) {
    return IS_INTRESOURCE(name) ? cls.atom == LOWORD(reinterpret_cast<ULONG_PTR>(name))
                                : strcasecmp(cls.name.c_str(), name) == 0;
}

// The class of that name registered by exactly that instance; the system's own have none.
const ClassObject* class_of_instance(LPCSTR name, HINSTANCE instance) {
    if (!name) return nullptr;
    for (const auto& cls : sys().classes)
        if (cls->wc.hInstance == instance && names_class(*cls, name)) return cls.get();
    return nullptr;
}

}  // namespace

ATOM register_class_of(const WNDCLASSA* wc, HINSTANCE instance) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return 0;
    if (class_of_instance(wc->lpszClassName, instance)) return 0;  // ERROR_CLASS_ALREADY_EXISTS
    auto cls = std::make_unique<ClassObject>();
    cls->name = wc->lpszClassName;
    cls->wc = *wc;
    cls->wc.hInstance = instance;
    cls->wc.lpszClassName = nullptr;  // the name lives in cls->name
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        cls->menu_name = wc->lpszMenuName;
        cls->wc.lpszMenuName = nullptr;  // given back from cls->menu_name
    }
    cls->atom = sys().next_atom++;
    ATOM atom = cls->atom;
    sys().classes.push_back(std::move(cls));
    return atom;
}

// The instance's own class first; the system's classes serve every instance.
const ClassObject* find_window_class(LPCSTR name, HINSTANCE instance) {
    if (const ClassObject* own = class_of_instance(name, instance)) return own;
    return class_of_instance(name, nullptr);
}

bool is_class_named(const ClassObject* cls, LPCSTR name) { return cls && name && names_class(*cls, name); }

ATOM RegisterClassA(const WNDCLASSA* wc) { return wc ? register_class_of(wc, owning_instance(wc->hInstance)) : 0; }

// A null instance asks for the system's own classes (Button, Static, the message box's #32770).
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR class_name, WNDCLASSA* wc) {
    const ClassObject* cls = find_window_class(class_name, instance);
    if (!cls || !wc) return FALSE;
    *wc = cls->wc;
    if (!cls->menu_name.empty()) wc->lpszMenuName = cls->menu_name.c_str();
    wc->lpszClassName = class_name;
    return TRUE;
}

BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE instance) {
    const ClassObject* cls = class_of_instance(class_name, owning_instance(instance));
    if (!cls) return FALSE;
    bool in_use = false;
    sys().windows.for_each([&](const WindowObject& window) { in_use |= window.cls == cls; });
    if (in_use) return FALSE;
    auto& classes = sys().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (it->get() != cls) continue;
        classes.erase(it);
        return TRUE;
    }
    return FALSE;
}
