#include "platform/user/queue_idle.h"

#include <algorithm>

#include "platform/system_state.h"

void add_queue_idle_hook(QueueIdleHook hook) {
    auto& hooks = sys().queue_idle_hooks;
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void run_queue_idle_hooks() {
    for (QueueIdleHook hook : sys().queue_idle_hooks) hook();
}
