// FreeType's allocator: the C library's, with a reserve to fall back on.
#include "platform/text/freetype_memory.h"

#include <ft2build.h>
#include FT_SYSTEM_H

#include <cstdlib>

#include "platform/kernel/out_of_memory.h"

namespace {

// More than any one call's allocations (a face's tables, a glyph's outline and bitmap at banner sizes),
// and above the C library's threshold for mapping blocks on their own: given back, it is address space
// the allocation made again can have, also under ulimit -v.
constexpr size_t reserve_size = 512 * 1024;

void* reserve = nullptr;
unsigned long failures = 0;

void give_back_reserve() {
    std::free(reserve);
    reserve = nullptr;
}

template <class Allocate>
void* with_reserve(Allocate allocate) {
    void* block = allocate();
    if (!block && reserve) {
        give_back_reserve();
        block = allocate();
    }
    if (!block) ++failures;
    return block;
}

void* freetype_alloc(FT_Memory, long size) {
    return with_reserve([&] { return std::malloc(size_t(size)); });
}

void freetype_free(FT_Memory, void* block) { std::free(block); }

void* freetype_realloc(FT_Memory, long, long size, void* block) {
    return with_reserve([&] { return std::realloc(block, size_t(size)); });
}

FT_MemoryRec_ memory{nullptr, freetype_alloc, freetype_free, freetype_realloc};

}  // namespace

FT_MemoryRec_* freetype_memory() { return &memory; }

bool freetype_ready() {
    if (!reserve) reserve = std::malloc(reserve_size);
    if (!reserve) note_memory_shortage();
    return reserve != nullptr;
}

FreeTypeAllocationWatch::FreeTypeAllocationWatch() : before_(failures) {}

bool FreeTypeAllocationWatch::failed() const { return failures != before_; }
