// The system's "Static" class, as far as a box needs it: left-aligned wrapped text (SS_LEFT, with or
// without SS_NOPREFIX) and an icon (SS_ICON, set with STM_SETICON), on the brush the parent gives in
// answer to WM_CTLCOLORSTATIC; transparent to the mouse, as Windows' is.
#pragma once
#include "platform/types.h"

LRESULT CALLBACK static_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
constexpr int static_window_extra = 2 * int(sizeof(LONG_PTR));  // the font, the icon
