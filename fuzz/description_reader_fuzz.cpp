// Any bytes at all: the reader either gives a description or nothing, never reads out of bounds.
#include <cstddef>
#include <cstdint>

#include "shell/description_reader.h"
#include "ui/program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    const program_definition& program = xiaomian_program();
    auto structure = parse_window_description(bytes, program.unit_kinds, program.handlers);
    if (structure) {
        // A description that parses must be usable as the loader uses it.
        for (const window_entry& w : structure->windows)
            for (const unit_description& u : w.units) (void)u.number(setting_left);
    }
    (void)read_window_description(bytes, program.unit_kinds, program.handlers);
    return 0;
}
