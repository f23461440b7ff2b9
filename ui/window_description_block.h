// The main window's description, packed at build time from ui/main_window.json into a library of its
// own, so that an executable can be linked with a damaged one for the failure tests.
#pragma once
#include <cstddef>

extern const unsigned char window_description_block[];
extern const size_t window_description_size;
