// The system's error icon (IDI_ERROR), drawn here rather than loaded: a red disc with a white cross.
#pragma once
#include "platform/surface.h"

// A size×size image, 0xAARRGGBB with straight alpha, edges anti-aliased.
Surface error_icon_image(int size);
