// Every ShowWindow command on every state of child-style windows on the desktop, top-level windows and
// children (the owned popups are probe_show_owned's: hiding shown top-level windows costs Wine seconds
// each, which one probe would add up past its time).
#include "tests/conformance/show_command_table.h"

void run_probe() { run_show_command_table({WindowKind::desktop, WindowKind::top, WindowKind::child}); }
