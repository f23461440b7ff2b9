// Window classes: registration and its failures, what GetClassInfoA gives back (menu name,
// instance), lookups by name, case and instance, atoms as names, and unregistering.
#include "tests/conformance/logging_window.h"

#include <cstring>

namespace {

// The running program's own module, the instance most registrations and lookups below use. info
// compares against it, because its address may differ from one run to the next.
HINSTANCE module() { return GetModuleHandleA(nullptr); }
// A fixed number cast to an instance; no module is loaded for it here. Registering, looking up and
// unregistering use it as the second half of a class's key, beside the name.
HINSTANCE other_instance() { return reinterpret_cast<HINSTANCE>(uintptr_t(0x00AB0000)); }

// Returns the atom, or 0 when registration fails. The style, procedure and brush are the same for
// each class, so what info reads back differs only in instance and menu. The brush is a system
// colour index plus one, 15 + 1 = 16, which keeps colour 0 apart from a null brush.
ATOM register_class(const char* name, HINSTANCE instance, const char* menu) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = logging_proc;
    wc.hInstance = instance;
    wc.lpszMenuName = menu;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
}

// name may be an atom cast to a pointer, which %s must not follow; such a caller passes a label to
// print instead.
void info(HINSTANCE instance, const char* name, const char* label = nullptr) {
    if (!label) label = name;
    WNDCLASSA wc{};
    BOOL ok = GetClassInfoA(instance, name, &wc);
    if (!ok) {
        trace("GetClassInfoA(%s)=0", label);
        return;
    }
    // Procedure and instance are traced as comparisons, since raw addresses would differ between
    // runs. An instance that is neither of the two shows as 0 and 0.
    trace("GetClassInfoA(%s)=ok style=%x proc-logged=%d instance-module=%d instance-other=%d menu=%s brush=%ld", label,
          unsigned(wc.style), wc.lpfnWndProc == logging_proc, wc.hInstance == module(),
          wc.hInstance == other_instance(), wc.lpszMenuName ? wc.lpszMenuName : "null",
          long(reinterpret_cast<LONG_PTR>(wc.hbrBackground)));
}

}  // namespace

void run_probe() {
    trace("-- register");
    ATOM with_module = register_class("ProbeClass", module(), "ProbeMenu");
    trace("with the module: atom in range=%d", with_module >= 0xC000);
    // Class names compare without regard to case, so under the same instance this is a duplicate
    // and the result is 0.
    trace("again=%d", register_class("probeclass", module(), nullptr));
    ATOM with_null = register_class("NullInstance", nullptr, nullptr);
    trace("with a null instance: %d", with_null != 0);
    ATOM with_other = register_class("OtherInstance", other_instance(), nullptr);
    trace("with another instance: %d", with_other != 0);
    // No duplicate, as the instance differs. This second ProbeClass stays registered to the end of
    // the probe.
    trace("same name, other instance: %d", register_class("ProbeClass", other_instance(), nullptr) != 0);

    trace("-- look up");
    info(module(), "ProbeClass");
    info(module(), "PROBECLASS");
    info(nullptr, "ProbeClass");
    info(other_instance(), "ProbeClass");
    info(module(), "NullInstance");
    info(nullptr, "NullInstance");
    info(module(), "OtherInstance");
    info(other_instance(), "OtherInstance");
    info(module(), "NoSuchClass");
    // The atom sits in the low word of the pointer with the rest zero, which is how the call tells
    // it from a string.
    info(module(), reinterpret_cast<LPCSTR>(uintptr_t(with_module)), "atom");

    trace("-- create by name, atom and instance");
    name_handle(nullptr, "0");
    HWND by_name = CreateWindowExA(0, "probeCLASS", "n", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, module(), nullptr);
    trace("by name: %d", by_name != nullptr);
    HWND by_atom = CreateWindowExA(0, reinterpret_cast<LPCSTR>(uintptr_t(with_module)), "a", WS_POPUP, 0, 0, 10, 10,
                                   nullptr, nullptr, module(), nullptr);
    trace("by atom: %d", by_atom != nullptr);
    HWND by_null = CreateWindowExA(0, "ProbeClass", "z", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    trace("with a null instance: %d", by_null != nullptr);
    HWND unknown = CreateWindowExA(0, "NoSuchClass", "u", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, module(), nullptr);
    trace("unknown class: %d", unknown != nullptr);
    if (by_name)
        trace("window instance-module=%d",
              GetWindowLongPtrA(by_name, GWLP_HINSTANCE) == reinterpret_cast<LONG_PTR>(module()));

    trace("-- unregister");
    // A class with windows still in existence can't be unregistered, so ProbeClass survives this
    // call for the steps after it.
    trace("while a window exists=%d", UnregisterClassA("ProbeClass", module()));
    // The windows must go before ProbeClass can be unregistered below; a creation that failed left
    // a null handle, which is skipped.
    for (HWND hwnd : {by_name, by_atom, by_null})
        if (hwnd) DestroyWindow(hwnd);
    trace("with the wrong instance=%d", UnregisterClassA("OtherInstance", module()));
    trace("OtherInstance=%d", UnregisterClassA("OtherInstance", other_instance()));
    trace("ProbeClass=%d", UnregisterClassA("probeclass", module()));
    trace("again=%d", UnregisterClassA("ProbeClass", module()));
    // The ProbeClass of the other instance still exists, so this also shows whether a lookup under
    // the module finds it.
    info(module(), "ProbeClass");
    trace("NullInstance with a null instance=%d", UnregisterClassA("NullInstance", nullptr));
    trace("unknown=%d", UnregisterClassA("NoSuchClass", module()));
}
