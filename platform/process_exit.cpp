#include "platform/process_exit.h"

#include <vector>

namespace {
std::vector<ProcessExitHook>& hooks() {
    static std::vector<ProcessExitHook> h;
    return h;
}
}  // namespace

void add_process_exit_hook(ProcessExitHook hook) { hooks().push_back(hook); }

void run_process_exit_hooks(UINT exit_code) {
    for (ProcessExitHook hook : hooks()) hook(exit_code);
}
