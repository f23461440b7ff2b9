// A failed allocation inside the layer ends the call with its Win32 failure result (a null handle, FALSE,
// 0), as the system's own calls fail when memory runs out; no exception crosses the API.
#pragma once
#include <new>
#include <utility>

// Set whenever a call of this thread came short of memory; painting asks it (take_memory_shortage) to
// tell a paint that came out incomplete, which is then asked for again.
inline thread_local bool memory_came_short = false;

inline void note_memory_shortage() { memory_came_short = true; }
inline bool take_memory_shortage() { return std::exchange(memory_came_short, false); }

template <class Result, class Body>
Result or_on_no_memory(Result failure, Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        note_memory_shortage();
        return failure;
    }
}
