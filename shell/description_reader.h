// Reading the compiled-in window description, trusting no length, count or kind before checking it.
#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "shell/unit_kind.h"
#include "shell/window_description.h"

// The whole block: checksum first, then the structure, its kind and handler names resolved against the
// program's. Null when anything is wrong. The description's byte settings are views into the block,
// which must outlive it.
std::unique_ptr<window_description> read_window_description(std::span<const uint8_t> block, unit_kind_table kinds,
                                                            handler_table handlers);
// The two halves of read_window_description, for a caller that checks the checksum apart (on another
// thread): whether the block ends in the checksum of what comes before it, then the structure of a block
// that does.
bool description_block_intact(std::span<const uint8_t> block);
std::unique_ptr<window_description> read_intact_window_description(std::span<const uint8_t> block,
                                                                   unit_kind_table kinds, handler_table handlers);
// The structure alone, without the checksum trailer (for fuzzing the parser itself).
std::unique_ptr<window_description> parse_window_description(std::span<const uint8_t> body, unit_kind_table kinds,
                                                             handler_table handlers);
uint32_t description_checksum(std::span<const uint8_t> bytes);
