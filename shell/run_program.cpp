// The process from its entry to its end: the program's start routine, then the normal end.
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"

void run_program(const program_definition& program) {
    shell().program = &program;
    program.start_routine();
    normal_end(shell().quit_code);
}
