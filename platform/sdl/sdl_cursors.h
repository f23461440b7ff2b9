// SDL cursors for the layer's cursor images, made once per image.
#pragma once
#include <SDL.h>

#include <unordered_map>

#include "platform/display.h"
#include "platform/display_scale.h"

class SdlCursors {
public:
    // The system arrow for null, otherwise the image's own cursor; null when SDL cannot make one.
    SDL_Cursor* cursor_for(const CursorImage* image);
    // Images are shown at the desktop's scale; set before the first cursor is made.
    void set_scale(const DisplayScale& scale) { scale_ = scale; }

private:
    // Cursor images live as long as the resources they come from, the whole run, so neither the
    // images nor these cursors are ever freed.
    DisplayScale scale_;
    SDL_Cursor* arrow_ = nullptr;
    std::unordered_map<const CursorImage*, SDL_Cursor*> made_;
};
