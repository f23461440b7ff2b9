// The message box's window: a dialog-like top-level window of the layer's own ("#32770"), with the icon,
// the text and an OK button as child controls, laid out as Windows 10 lays out its box.
#pragma once
#include "platform/types.h"

// Where each part of a box goes, in client coordinates, for text of a measured size.
struct MessageBoxLayout {
    SIZE client{0, 0};
    RECT icon{}, text{}, button{};
    int band_top = 0;  // the lighter upper area ends here, the button row's band begins
};
MessageBoxLayout lay_out_message_box(SIZE text, bool has_icon);
// The widest a line of the box's text may be before it wraps.
int message_box_text_width(SIZE screen);

// Makes the box, hidden, centred on the screen; null when it cannot be made.
// The box is done once *result is no longer 0.
HWND create_message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type, HFONT font, int* result);
LRESULT CALLBACK message_box_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// Enter, Esc and the keys of the box's buttons, as the dialog manager handles them; true when taken.
bool message_box_key(HWND box, const MSG& msg);
