// The C allocator with one call made to fail, as when memory runs out at that moment. Linked into a
// program or preloaded into one, it takes the place of malloc, calloc, realloc and the aligned ones;
// free stays the C library's, which the calls that succeed allocate from.
#pragma once

// Calls made so far, from the start of the process.
unsigned long allocation_calls();
// The call with this number (counted as allocation_calls counts) fails; 0: none.
void fail_allocation_call(unsigned long number);
// Where the failing call was made is written to standard error.
void write_failing_stack(bool write);

// While it lives, no call fails; the one that was to fail is as many calls away afterwards as it was
// before. For a test's own work amid the calls it counts.
class AllocationFailurePause {
public:
    AllocationFailurePause();
    ~AllocationFailurePause();
    AllocationFailurePause(const AllocationFailurePause&) = delete;
    AllocationFailurePause& operator=(const AllocationFailurePause&) = delete;

private:
    unsigned long calls_left_;  // 0: none was to fail
};
