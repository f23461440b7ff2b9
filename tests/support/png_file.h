// Saving pictures the tests made, for a person to look at.
#pragma once
#include <string>

#include "platform/surface.h"

// Writes an opaque RGB PNG; false when the file cannot be written.
bool write_png(const std::string& path, const Surface& picture);
