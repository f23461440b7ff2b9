// The program's own routines, start-up and its (empty) exit routine, and the definition that hands
// them to the shell together with everything the window description names.
#include "ui/program.h"

#include "shell/shell.h"
#include "ui/handlers.h"
#include "ui/unit_kinds.h"
#include "ui/window_description_block.h"

namespace {

constexpr uint32_t main_window_id = 0x52010001;

int start_routine() {
    initialise_shell();
    register_exit_routine(exit_routine);
    load_window(main_window_id);
    run_message_loop();
    return 0;
}

}  // namespace

void exit_routine() {}

const program_definition& xiaomian_program() {
    static const program_definition program{
        .start_routine = start_routine,
        .unit_kinds = program_unit_kinds,
        .handlers = program_handler_table,
        .description = std::span<const uint8_t>(window_description_block, window_description_size)};
    return program;
}
