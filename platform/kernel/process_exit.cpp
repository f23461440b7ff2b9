// The hooks ExitProcess runs first, where test harnesses collect what they watched.
#include "platform/kernel/process_exit.h"

#include "platform/system_state.h"

void add_process_exit_hook(ProcessExitHook hook) { sys().process_exit_hooks.push_back(hook); }

void run_process_exit_hooks(UINT exit_code) {
    for (ProcessExitHook hook : sys().process_exit_hooks) hook(exit_code);
}
