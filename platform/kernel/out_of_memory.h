// A failed allocation inside the layer ends the call with its Win32 failure result (a null handle, FALSE,
// 0), as the system's own calls fail when memory runs out; no exception crosses the API.
#pragma once
#include <new>

template <class Result, class Body>
Result or_on_no_memory(Result failure, Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    }
}
