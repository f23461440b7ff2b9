// SDL key codes as Windows virtual keys.
#pragma once
#include <SDL.h>

// The virtual key for a key, or 0 for keys the program has no use for. Letters and digits follow the
// keyboard layout, as Windows' virtual keys do.
int virtual_key_for(SDL_Keycode key);
// Whether Windows marks the key extended in its messages: of the keys above, the right Ctrl and Alt.
bool is_extended_key(SDL_Keycode key);
