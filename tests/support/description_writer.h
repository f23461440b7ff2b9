// Writes a window description back into the block form, so tests can change the real one or build
// malformed ones whose checksum is still right.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/window_description.h"

std::vector<uint8_t> write_description_body(const window_description& description);
std::vector<uint8_t> with_checksum(std::vector<uint8_t> body);
inline std::vector<uint8_t> write_description(const window_description& d) {
    return with_checksum(write_description_body(d));
}

// The compiled-in description, read with the program's handlers.
std::unique_ptr<window_description> compiled_description();
std::vector<uint8_t> compiled_block();
// Adds a binding to a unit of the first window (unit 0 is the window itself).
void add_binding(window_description& d, uint32_t unit_id, int32_t event, const char* handler_name);
unit_description& unit_with_id(window_description& d, uint32_t unit_id);
