// System metrics: the screen's size from the display, the sizes of icons, cursors, borders and captions.
#pragma once
#include "platform/types.h"

int GetSystemMetrics(int index);
