// Reading the compiled-in window description, trusting no length, count or kind before checking it.
#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "shell/window_description.h"

// The whole block: checksum first, then the structure. Null when anything is wrong. The description's
// byte settings are views into the block, which must outlive it.
std::unique_ptr<window_description> read_window_description(std::span<const uint8_t> block, const handler_table& handlers);
// The structure alone, without the checksum trailer (for fuzzing the parser itself).
std::unique_ptr<window_description> parse_window_description(std::span<const uint8_t> body, const handler_table& handlers);
uint32_t description_checksum(std::span<const uint8_t> bytes);

// The block built into the program.
extern const unsigned char window_description_block[];
extern const size_t window_description_size;
