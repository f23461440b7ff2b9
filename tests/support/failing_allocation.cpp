// The C allocator with one call made to fail, as when memory runs out at that moment.
#include "tests/support/failing_allocation.h"

#include <unistd.h>

#include <execinfo.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<unsigned long> calls{0};
std::atomic<unsigned long> failing{0};
std::atomic<bool> write_stack{false};

bool this_one_fails() {
    unsigned long n = calls.fetch_add(1) + 1;
    if (n != failing.load()) return false;
    if (write_stack.load()) {
        // backtrace allocates on its first call: those calls come after the failing one, and succeed.
        void* frames[24];
        backtrace_symbols_fd(frames, backtrace(frames, 24), STDERR_FILENO);
    }
    errno = ENOMEM;
    return true;
}

}  // namespace

unsigned long allocation_calls() { return calls.load(); }

void fail_allocation_call(unsigned long number) { failing.store(number); }

void write_failing_stack(bool write) { write_stack.store(write); }

AllocationFailurePause::AllocationFailurePause() {
    unsigned long number = failing.exchange(0);
    calls_left_ = number > calls.load() ? number - calls.load() : 0;
}

AllocationFailurePause::~AllocationFailurePause() {
    if (calls_left_) failing.store(calls.load() + calls_left_);
}

extern "C" {

void* malloc(size_t size) { return this_one_fails() ? nullptr : __libc_malloc(size); }
void* calloc(size_t count, size_t size) { return this_one_fails() ? nullptr : __libc_calloc(count, size); }
void* realloc(void* memory, size_t size) { return this_one_fails() ? nullptr : __libc_realloc(memory, size); }
void* memalign(size_t alignment, size_t size) { return this_one_fails() ? nullptr : __libc_memalign(alignment, size); }
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** memory, size_t alignment, size_t size) {
    void* got = memalign(alignment, size);
    if (!got) return ENOMEM;
    *memory = got;
    return 0;
}

}  // extern "C"
