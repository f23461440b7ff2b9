#include "platform/system_classes.h"

#include "platform/button_control.h"
#include "platform/message_box_window.h"
#include "platform/static_control.h"
#include "platform/win32.h"
#include "platform/window_class_lookup.h"

namespace {

void register_class(const char* name, WNDPROC proc, int extra) {
    if (find_window_class(name)) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

}  // namespace

void register_system_classes() {
    register_class("Button", button_window_proc, button_window_extra);
    register_class("Static", static_window_proc, static_window_extra);
    register_class("#32770", message_box_window_proc, 0);
}
