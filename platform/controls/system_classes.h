// The window classes the system provides to every program (Button, Static, the dialog class #32770),
// there before any class is looked up.
#pragma once

void register_system_classes();
