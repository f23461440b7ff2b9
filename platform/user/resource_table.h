// The program's resources as the Linux build carries them: the same .ico and .cur files the Windows
// build puts in its resource section, compiled in as bytes.
#pragma once
#include <cstddef>

#include "platform/display.h"

struct EmbeddedResource {
    const char* type;  // "ICON" (an icon group, as a .ico file) or "CURSOR" (a .cur file)
    const char* name;  // named resources; null for numbered ones
    unsigned id;       // numbered resources
    const unsigned char* data;
    size_t size;
};

// Provided by the build from the resource list.
extern const EmbeddedResource embedded_resources[];
extern const size_t embedded_resource_count;

// The image behind a cursor handle; null for the standard arrow (and for handles that are no cursor).
const CursorImage* cursor_image(HCURSOR cursor);
// The colour image behind an icon handle, or null.
const Surface* icon_image(HICON icon);
// A window's icon for the desktop in the sizes a task bar or switcher may show (16 to 256 pixels, each
// from the file's image nearest in size, none larger than the largest it holds); an icon of no file of
// the program's, its own image.
std::vector<Surface> icon_sizes_for_desktop(HICON icon);
// SetCursor's news that a cursor left the screen: one destroyed while it showed goes now.
void cursor_replaced(HCURSOR cursor);
