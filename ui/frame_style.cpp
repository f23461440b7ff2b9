#include "ui/frame_style.h"

namespace {
constexpr DWORD caption_mask = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
}

DWORD caption_bits(const frame_style_settings& s) {
    DWORD style = 0;
    if (s.border_style != 0 && (s.has_title || s.control_box)) {
        style |= WS_CAPTION;
        if (s.control_box) style |= WS_SYSMENU;
    }
    if (s.maximize_box) style |= WS_MAXIMIZEBOX;
    if (s.minimize_box) style |= WS_MINIMIZEBOX;
    return style & caption_mask;
}

frame_styles compute_frame_styles(const frame_style_settings& s) {
    frame_styles out;
    out.style = s.base_style | WS_CLIPCHILDREN;
    if (s.border_style != 0) {
        if (s.has_title || s.control_box) {
            out.style |= WS_CAPTION;
            if (s.control_box) out.style |= WS_SYSMENU;
        }
        out.style |= WS_DLGFRAME;
    }
    switch (s.border_style) {
    case 1: out.style |= WS_THICKFRAME; break;
    case 3: out.style |= WS_THICKFRAME; out.ex_style |= WS_EX_TOOLWINDOW; break;
    case 4: out.ex_style |= WS_EX_TOOLWINDOW; break;
    case 5: out.style |= WS_THICKFRAME; out.ex_style |= WS_EX_CLIENTEDGE; break;
    case 6: out.ex_style |= WS_EX_CLIENTEDGE; break;
    default: break;
    }
    if (s.maximize_box) out.style |= WS_MAXIMIZEBOX;
    if (s.minimize_box) out.style |= WS_MINIMIZEBOX;
    if (s.start_position == 2) out.style |= WS_MINIMIZE;
    if (s.start_position == 3 && (out.style & WS_THICKFRAME)) out.style |= WS_MAXIMIZE;
    if (s.has_owner) {
        out.style = (out.style & ~(WS_CHILD | WS_POPUP)) | WS_POPUP;
    } else if (!s.show_in_taskbar) {
        out.use_hidden_owner = true;
    }
    return out;
}

POINT centred_position(SIZE screen, int width, int height) {
    // C++ integer division truncates toward zero, as the placement requires for negative halves.
    return POINT{(screen.cx - width) / 2, (screen.cy - height) / 2};
}
