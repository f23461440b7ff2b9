// Class lookup shared by window creation and FindWindowExA.
#pragma once
#include "platform/window_object.h"

// The class of that name (or atom) registered by that instance.
const ClassObject* find_window_class(LPCSTR name, HINSTANCE instance);
// Whether the class answers to the name or atom, whatever its instance.
bool is_class_named(const ClassObject* cls, LPCSTR name);
