// Class lookup shared by window creation and FindWindowExA.
#pragma once
#include "platform/user/window_object.h"

// The class of that name (or atom) registered by that instance, else the system's class of that name.
const ClassObject* find_window_class(LPCSTR name, HINSTANCE instance);
// Registers a class for an instance; the system's own classes are registered for none.
ATOM register_class_of(const WNDCLASSA* wc, HINSTANCE instance);
// Whether the class answers to the name or atom, whatever its instance.
bool is_class_named(const ClassObject* cls, LPCSTR name);
