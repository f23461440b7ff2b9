// The main window's styles and placement, computed from its settings.
#include "ui/frame_style.h"

DWORD caption_bits(const frame_style_settings& s) {
    DWORD style = 0;
    if (s.border_style != frame_border_none && (s.has_title || s.control_box)) {
        style |= WS_CAPTION;
        if (s.control_box) style |= WS_SYSMENU;
    }
    if (s.maximize_box) style |= WS_MAXIMIZEBOX;
    if (s.minimize_box) style |= WS_MINIMIZEBOX;
    return style;
}

frame_styles compute_frame_styles(const frame_style_settings& s) {
    frame_styles out;
    out.style = s.base_style | WS_CLIPCHILDREN | caption_bits(s);
    if (s.border_style != frame_border_none) out.style |= WS_DLGFRAME;
    switch (s.border_style) {
    case frame_border_resizable: out.style |= WS_THICKFRAME; break;
    case frame_border_resizable_tool_window:
        out.style |= WS_THICKFRAME;
        out.ex_style |= WS_EX_TOOLWINDOW;
        break;
    case frame_border_fixed_tool_window: out.ex_style |= WS_EX_TOOLWINDOW; break;
    case frame_border_resizable_client_edge:
        out.style |= WS_THICKFRAME;
        out.ex_style |= WS_EX_CLIENTEDGE;
        break;
    case frame_border_fixed_client_edge: out.ex_style |= WS_EX_CLIENTEDGE; break;
    default: break;  // none and fixed add nothing here
    }
    if (s.start_position == start_minimized) out.style |= WS_MINIMIZE;
    if (s.start_position == start_maximized && (out.style & WS_THICKFRAME)) out.style |= WS_MAXIMIZE;
    if (s.has_owner) {
        out.style = (out.style & ~(WS_CHILD | WS_POPUP)) | WS_POPUP;
    } else if (!s.show_in_taskbar) {
        out.use_hidden_owner = true;
    }
    return out;
}

POINT centred_position(SIZE screen, int width, int height) {
    // Halved toward zero, so a window larger than the screen sticks out as far on each side (a half of -31
    // is -15, not -16), and it is left there, never moved back onto the screen.
    return POINT{(screen.cx - width) / 2, (screen.cy - height) / 2};
}
