// Every ShowWindow command on every state of a popup owned by another window.
#include "tests/conformance/show_command_table.h"

void run_probe() { run_show_command_table({WindowKind::owned}); }
