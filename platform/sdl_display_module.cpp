// The SDL display's module, found beside the executable or in the install's library folder, never by
// the current directory or an environment variable.
#include "platform/sdl_display_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The folder of the executable itself, with its closing slash; empty when it cannot be read.
std::string executable_folder() {
    std::string path(4096, '\0');
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || size_t(length) >= path.size()) return {};
    path.resize(size_t(length));
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

Display* load_sdl_display() {
    std::string folder = executable_folder();
    void* module = nullptr;
    std::string error =
        "no " + std::string(sdl_display_module) + " beside the executable nor in " + sdl_display_module_installed;
    for (const std::string& place : {folder, folder + sdl_display_module_installed}) {
        std::string path = place + sdl_display_module;
        // The first that is there is the one meant: why it would not load is what to say.
        if (folder.empty() || access(path.c_str(), F_OK) != 0) continue;
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) error = dlerror();
        break;
    }
    using Entry = decltype(&xiaomian_sdl_display);
    // POSIX guarantees that dlsym's object pointer converts to a function pointer.
    auto entry = module ? reinterpret_cast<Entry>(dlsym(module, "xiaomian_sdl_display")) : nullptr;
    Display* made = entry ? entry() : nullptr;
    if (!made) {
        if (module) error = "it has no display to give";
        std::fprintf(stderr, "xiaomian: no display could be opened: the SDL display is not to be had: %s\n",
                     error.c_str());
    }
    return made;
}
