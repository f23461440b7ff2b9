// Room left in the address space the process may take.
#include "platform/kernel/address_room.h"

#include <sys/mman.h>

// PROT_NONE and MAP_NORESERVE: nothing is committed and no page is touched, but the mapping counts
// against the limit exactly as the library's own allocations would.
bool address_room_for(size_t bytes) {
    void* reservation = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reservation == MAP_FAILED) return false;
    munmap(reservation, bytes);
    return true;
}
