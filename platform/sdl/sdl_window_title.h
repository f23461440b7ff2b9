// A window's title as every X client reads it, in any locale.
// Kept apart from the layer's headers: Xlib's names (Display, Window) would clash with the layer's.
#pragma once
#include <SDL.h>

#include <string>

// SDL's title, then WM_NAME and WM_ICON_NAME rewritten so that they decode to exactly that title: SDL
// converts through Xlib in the process's locale, which is "C" here (nothing calls setlocale), and leaves
// UTF-8 bytes typed as Latin-1 STRING. _NET_WM_NAME is SDL's, UTF-8 already.
void set_window_title(SDL_Window* window, const std::string& utf8);
