// The message loop: every message is offered to the pre-translation of the windows it is addressed to,
// from the window itself up through its parents, before it is translated and dispatched.
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "shell/unit_kind.h"

namespace {

bool pre_translate(MSG& msg) {
    for (HWND hwnd = msg.hwnd; hwnd; hwnd = GetAncestor(hwnd, GA_PARENT)) {
        const loaded_unit* unit = find_unit_by_window(hwnd);
        if (unit && unit->unit->kind->pre_translate && unit->unit->kind->pre_translate(hwnd, msg)) return true;
    }
    return false;
}

void handle(MSG& msg) {
    if (pre_translate(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

}  // namespace

void process_waiting_messages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));  // left for the loop proper
            return;
        }
        handle(msg);
    }
}

void run_message_loop() {
    shell_state& s = shell();
    s.loop_entered = true;
    if (!any_program_window_alive()) return;
    MSG msg;
    for (;;) {
        // Idle-time processing has nothing to do in this program: wait for the next message.
        if (!GetMessageA(&msg, nullptr, 0, 0)) break;
        handle(msg);
    }
    s.quit_code = int(msg.wParam);
}
