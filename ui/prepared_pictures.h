// Pictures decoded and blended ahead of the buttons that show them, while the display starts, and taken
// by the buttons as they are made. The store is filled on the thread that reads the description, before
// any button exists, and read on the user-interface thread only once that thread has finished (the shell
// waits for it), so it needs no lock.
#pragma once
#include <optional>
#include <string_view>

#include "ui/picture_decoder.h"

// Decodes the picture in these bytes (the description's, which its checksum has vouched for) over the
// background, for a later take_prepared_picture with the same bytes and background.
void prepare_picture(std::string_view bytes, COLORREF background);
// What was prepared for exactly these bytes over this background, given up by the store; nothing if none.
std::optional<decoded_picture> take_prepared_picture(std::string_view bytes, COLORREF background);
