// Hooks run when the process ends through ExitProcess: where test harnesses collect what they watched.
#pragma once
#include "platform/types.h"

using ProcessExitHook = void (*)(UINT exit_code);
void add_process_exit_hook(ProcessExitHook hook);
void run_process_exit_hooks(UINT exit_code);
