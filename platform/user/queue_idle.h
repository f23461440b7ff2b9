// Work the layer owes the system that may wait until the thread's queue is empty, done then and
// never ahead of a message: e.g. reaping the children the shell's "open" started.
#pragma once

using QueueIdleHook = void (*)();
void add_queue_idle_hook(QueueIdleHook hook);  // a hook added twice still runs once
void run_queue_idle_hooks();
