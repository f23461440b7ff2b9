// Room left in the address space the process may take (ulimit -v): asked before a library that does not
// survive a failed allocation is called, so that it is called only with the room it needs.
#pragma once
#include <cstddef>

// True when `bytes` more could be had now: a reservation of that much, made and given back at once.
bool address_room_for(size_t bytes);

constexpr size_t mebibytes(size_t count) { return count << 20; }
