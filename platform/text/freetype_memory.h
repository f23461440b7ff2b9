// FreeType's allocator: the C library's, with a reserve to fall back on. FreeType does not survive every
// failed allocation: some crash within the call, others leave a part out without saying so (a character
// map skipped: a face that lacks half its characters). So it is called only while the reserve is held,
// an allocation that fails is made again once the reserve is given back, and one that fails even so is
// counted: what FreeType made meanwhile is not used.
#pragma once

struct FT_MemoryRec_;

// The memory to make FreeType's library with.
FT_MemoryRec_* freetype_memory();

// The reserve held (taken again when it was used); false when memory is too short for it, and said so
// (note_memory_shortage): FreeType is then not to be called.
bool freetype_ready();

// Whether one of FreeType's allocations failed since it was made, the reserve notwithstanding.
class FreeTypeAllocationWatch {
public:
    FreeTypeAllocationWatch();
    bool failed() const;

private:
    unsigned long before_;
};
