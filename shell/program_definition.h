// What the shell runs: the program's own routines, the unit kinds and handlers its window description
// names, and the description itself.
#pragma once
#include <cstdint>
#include <span>

#include "shell/event_record.h"
#include "shell/unit_kind.h"

struct program_definition {
    int (*start_routine)();  // prepares the shell, loads the start-up window, runs the loop
    unit_kind_table unit_kinds;
    handler_table handlers;
    std::span<const uint8_t> description;  // the whole block, checksum included
};
