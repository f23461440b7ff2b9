// The system's window classes, registered with the window manager as the layer starts.
#include "platform/controls/system_classes.h"

#include "platform/controls/button_control.h"
#include "platform/controls/message_box_window.h"
#include "platform/controls/static_control.h"
#include "platform/win32.h"
#include "platform/user/window_class_lookup.h"

namespace {

void register_class(const char* name, WNDPROC proc, int extra) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    register_class_of(&wc, nullptr);
}

}  // namespace

void register_system_classes() {
    register_class("Button", button_window_proc, button_window_extra);
    register_class("Static", static_window_proc, static_window_extra);
    register_class("#32770", message_box_window_proc, 0);
}
