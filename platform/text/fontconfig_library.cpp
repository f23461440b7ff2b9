// fontconfig, loaded when a character first needs it, each function the layer calls resolved once.
#include "platform/text/fontconfig_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace {

// Trivially destructible, so that fonts released by static destructors still find it.
struct Loaded {
    const char* library = system_fontconfig_library;
    bool asked = false;
    std::optional<FontconfigFunctions> functions;
};
static_assert(std::is_trivially_destructible_v<Loaded>);

Loaded& loaded() {
    static Loaded state;
    return state;
}

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
    // POSIX guarantees that dlsym's object pointer converts to a function pointer.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

std::optional<FontconfigFunctions> load_fontconfig(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    FontconfigFunctions functions;
    bool complete = true;
#define XIAOMIAN_FONTCONFIG_RESOLVE(name) complete = resolve(handle, #name, functions.name) && complete;
    XIAOMIAN_FONTCONFIG_FUNCTIONS(XIAOMIAN_FONTCONFIG_RESOLVE)
#undef XIAOMIAN_FONTCONFIG_RESOLVE
    if (!complete) {
        dlclose(handle);
        return std::nullopt;
    }
    return functions;
}

const FontconfigFunctions* fontconfig() {
    Loaded& state = loaded();
    if (!state.asked) {
        state.asked = true;
        state.functions = load_fontconfig(state.library);
    }
    return state.functions ? &*state.functions : nullptr;
}

bool fontconfig_asked() { return loaded().asked; }

void use_fontconfig_library(const char* library) {
    Loaded& state = loaded();
    state.library = library;
    state.asked = false;
    state.functions.reset();
}
