// The environment's reads and writes shown to ThreadSanitizer, which sees into libc no more than into
// any other uninstrumented library: each call here also touches one instrumented word, so a getenv on
// one thread and a setenv or unsetenv on another, with nothing ordering them, is reported as a race.
// Linked into the ThreadSanitizer build of the program only.
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace {

int environment_word = 0;

template <class Function>
Function next_definition(std::atomic<Function>& cache, const char* name) {
    Function found = cache.load(std::memory_order_acquire);
    if (!found) {
        found = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        cache.store(found, std::memory_order_release);
    }
    return found;
}

using setenv_function = int (*)(const char*, const char*, int);
using unsetenv_function = int (*)(const char*);
std::atomic<setenv_function> real_setenv{nullptr};
std::atomic<unsetenv_function> real_unsetenv{nullptr};

}  // namespace

extern "C" char* getenv(const char* name) {
    static_cast<void>(*static_cast<volatile int*>(&environment_word));
    return secure_getenv(name);  // the same but for set-user-ID programs, which this is not
}

extern "C" int setenv(const char* name, const char* value, int replace) {
    *static_cast<volatile int*>(&environment_word) = 1;
    return next_definition(real_setenv, "setenv")(name, value, replace);
}

extern "C" int unsetenv(const char* name) {
    *static_cast<volatile int*>(&environment_word) = 1;
    return next_definition(real_unsetenv, "unsetenv")(name);
}
