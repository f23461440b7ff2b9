// What the layer keeps for each icon and cursor handle.
#pragma once
#include "platform/display.h"
#include "platform/user/resource_table.h"

struct IconObject {
    bool is_cursor = false;
    bool shared = true;
    bool standard_arrow = false;
    bool destroy_when_replaced = false;          // destroyed while it was the cursor on the screen
    CursorImage image;                           // for icons only the colour surface is used
    const EmbeddedResource* resource = nullptr;  // the program's own icons: the file, with every size it holds
};
