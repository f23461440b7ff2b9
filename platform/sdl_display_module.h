// The SDL display as a shared module of its own, loaded (dlopen) only when it is the display chosen, so
// that on an X server the dynamic loader maps none of SDL2's libraries.
#pragma once
#include "platform/display.h"

// The module's one entry: its display, made at the first call and kept to the end of the process.
extern "C" Display* xiaomian_sdl_display();

// Where the module is put, beside the executable in the build tree and under this folder, next to the
// executable's own, when installed; only those two places are looked in.
constexpr const char* sdl_display_module = "xiaomian-sdl-display.so";
constexpr const char* sdl_display_module_installed = "../lib/xiaomian/displays/";

// The module's display, or null after one line on standard error when it cannot be loaded.
Display* load_sdl_display();
