// The window classes the system provides to every program (Button, Static, the dialog class #32770),
// registered with the window manager as the layer starts (layer_start.h).
#pragma once

void register_system_classes();
