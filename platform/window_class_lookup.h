// Class lookup shared by window creation.
#pragma once
#include "platform/window_object.h"

const ClassObject* find_window_class(LPCSTR name);
