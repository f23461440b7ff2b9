// The program's own routines: start-up and its (empty) exit routine.
#include "shell/shell.h"

namespace {
constexpr uint32_t main_window_id = 0x52010001;
}

void exit_routine() {}

int start_routine() {
    initialise_shell();
    // The program has no global variables, so there is nothing to initialise here.
    register_exit_routine(exit_routine);
    load_window(main_window_id);
    run_message_loop();
    return 0;
}
