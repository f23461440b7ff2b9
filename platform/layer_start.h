// The layer's start, as the process starts: the system's window classes are there before the program runs,
// as they are on Windows before a program first looks one up.
#pragma once

void start_layer();

// Included by each backend, whose object every program of the layer links whole: the layer starts with
// the process, and nothing in the window manager calls up into the controls for it.
inline const bool layer_started = (start_layer(), true);
