// The picture button: pictures made into bitmaps once at creation, painted without scaling; pressed,
// hover and toggle looks driven by the left mouse button, with the mouse captured while over it.
#include "ui/picture_button.h"

#include <array>
#include <memory>

#include "shell/shell.h"
#include "ui/gdi_scope.h"
#include "ui/kind_class.h"
#include "ui/picture_decoder.h"
#include "ui/picture_shape.h"
#include "ui/prepared_pictures.h"
#include "ui/setting_choices.h"
#include "ui/setting_lists.h"
#include "ui/window_state.h"

namespace {

const char button_class[] = "XiaomianPictureButton";

enum picture_slot : size_t { slot_normal, slot_hover, slot_pressed, slot_disabled, slot_count };

struct picture_button {
    HWND hwnd = nullptr;
    uint32_t window_id = 0;
    uint32_t unit_id = 0;
    COLORREF blend_colour = 0;
    COLORREF transparent_colour = default_colour_marker;
    bool toggle = false;
    bool selected = false;
    int visual_state = picture_button_normal;
    std::array<gdi_object<HBITMAP>, slot_count> bitmaps;
};

LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
using button_state = window_state<picture_button, button_proc>;

picture_button* button_of(HWND hwnd) { return button_state::of(hwnd); }

COLORREF colour_or_button_face(uint32_t colour) {
    return colour == default_colour_marker ? GetSysColor(COLOR_BTNFACE) : COLORREF(colour);
}

// Translucent pixels are laid over the background of the window the button is in, as the description
// gives it.
COLORREF blend_colour_of(const unit_description* window_unit) {
    if (!window_unit || !window_unit->kind->is_window()) return GetSysColor(COLOR_BTNFACE);
    return colour_or_button_face(uint32_t(window_unit->number(window_background_colour)));
}

COLORREF blend_colour_for(HWND parent) {
    const loaded_unit* owner = find_unit_by_window(parent);
    return blend_colour_of(owner ? owner->unit : nullptr);
}

HBITMAP current_bitmap(const picture_button& b) {
    HBITMAP chosen = nullptr;
    if (b.visual_state == picture_button_hover) chosen = b.bitmaps[slot_hover].get();
    if (b.visual_state == picture_button_pressed) chosen = b.bitmaps[slot_pressed].get();
    if (!IsWindowEnabled(b.hwnd) && b.bitmaps[slot_disabled]) chosen = b.bitmaps[slot_disabled].get();
    return chosen ? chosen : b.bitmaps[slot_normal].get();
}

void refresh_shape(const picture_button& b) {
    HBITMAP bitmap = current_bitmap(b);
    HRGN shape = nullptr;
    if (b.transparent_colour != default_colour_marker && bitmap)
        shape = region_without_colour(bitmap, COLORREF(b.transparent_colour));
    // The window owns the region from here on; redrawn so what the old shape covered is painted again.
    SetWindowRgn(b.hwnd, shape, TRUE);
    InvalidateRect(b.hwnd, nullptr, TRUE);
}

void repaint_now(const picture_button& b) {
    InvalidateRect(b.hwnd, nullptr, TRUE);
    UpdateWindow(b.hwnd);
}

void set_visual_state(picture_button& b, int state) {
    if (b.visual_state == state) return;
    b.visual_state = state;
    refresh_shape(b);
    repaint_now(b);
}

void paint(const picture_button& b) {
    paint_scope paint(b.hwnd);
    HDC dc = paint.dc();
    RECT client;
    GetClientRect(b.hwnd, &client);
    int width = client.right - client.left, height = client.bottom - client.top;
    HBITMAP bitmap = current_bitmap(b);
    BITMAP bm{};
    if (bitmap) GetObjectA(bitmap, sizeof bm, &bm);
    if (bitmap && bm.bmWidth >= width && bm.bmHeight >= height) {
        // The picture covers the whole window: it goes straight there.
        memory_dc picture_dc(dc);
        selected_object picture_selected(picture_dc.get(), bitmap);
        BitBlt(dc, 0, 0, width, height, picture_dc.get(), 0, 0, SRCCOPY);
        return;
    }
    // Drawn off-screen first so the window never shows the black fill without the picture.
    gdi_object<HBITMAP> canvas(CreateCompatibleBitmap(dc, width, height));
    memory_dc canvas_dc(dc);
    selected_object canvas_selected(canvas_dc.get(), canvas.get());
    PatBlt(canvas_dc.get(), 0, 0, width, height, BLACKNESS);
    if (bitmap) {
        memory_dc picture_dc(dc);
        selected_object picture_selected(picture_dc.get(), bitmap);
        BitBlt(canvas_dc.get(), 0, 0, bm.bmWidth, bm.bmHeight, picture_dc.get(), 0, 0, SRCCOPY);
    }
    BitBlt(dc, 0, 0, width, height, canvas_dc.get(), 0, 0, SRCCOPY);
}

// A mouse message's point: signed 16-bit client coordinates (negative while captured and left or above).
POINT point_of(LPARAM lparam) { return POINT{LONG(SHORT(LOWORD(lparam))), LONG(SHORT(HIWORD(lparam)))}; }

bool inside(HWND hwnd, LPARAM lparam) {
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, point_of(lparam)) != FALSE;
}

void release_if_held(HWND hwnd) {
    if (GetCapture() == hwnd) ReleaseCapture();
}

void on_button_down(picture_button& b, LPARAM lparam) {
    if (!inside(b.hwnd, lparam) || !IsWindowEnabled(b.hwnd) || b.toggle) return;
    set_visual_state(b, picture_button_pressed);
    if (GetCapture() != b.hwnd) SetCapture(b.hwnd);
}

// The mouse stays captured while it is over the button, so leaving it is seen.
void on_mouse_move(picture_button& b, WPARAM wparam, LPARAM lparam) {
    if (b.toggle || !IsWindowEnabled(b.hwnd)) {
        release_if_held(b.hwnd);
        return;
    }
    POINT screen = point_of(lparam);
    ClientToScreen(b.hwnd, &screen);
    HWND under = WindowFromPoint(screen);
    bool over = under == b.hwnd || (!under && inside(b.hwnd, lparam));
    bool left_down = (wparam & MK_LBUTTON) != 0;
    if (over) {
        if (GetCapture() != b.hwnd) SetCapture(b.hwnd);
        set_visual_state(b, left_down ? picture_button_pressed : picture_button_hover);
    } else {
        if (!left_down) release_if_held(b.hwnd);
        set_visual_state(b, picture_button_normal);
    }
}

void on_button_up(HWND hwnd, LPARAM lparam) {
    ReleaseCapture();
    picture_button* b = button_of(hwnd);
    if (!b || !inside(hwnd, lparam) || !IsWindowEnabled(hwnd)) return;
    if (b->toggle) {
        b->selected = !b->selected;
        set_visual_state(*b, b->selected ? picture_button_pressed : picture_button_normal);
    } else {
        set_visual_state(*b, picture_button_normal);
    }
    event_record record;
    record.window_id = b->window_id;
    record.unit_id = b->unit_id;
    record.event = picture_button_event_clicked;
    raise_event(record);
}

LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) button_state::take(hwnd, lparam);
    picture_button* b = button_of(hwnd);
    if (!b) return DefWindowProcA(hwnd, message, wparam, lparam);
    switch (message) {
    case WM_PAINT: paint(*b); return 0;
    case WM_ENABLE:
        refresh_shape(*b);
        repaint_now(*b);
        return 0;
    case WM_LBUTTONDOWN: on_button_down(*b, lparam); return 0;
    case WM_MOUSEMOVE: on_mouse_move(*b, wparam, lparam); return 0;
    case WM_LBUTTONUP: on_button_up(hwnd, lparam); return 0;
    case WM_LBUTTONDBLCLK: return 0;  // the release that follows clicks again
    case WM_NCDESTROY: {
        LRESULT result = DefWindowProcA(hwnd, message, wparam, lparam);
        button_state::free(hwnd);  // with its bitmaps
        return result;
    }
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

HWND create_button(const unit_creation& c) {
    const unit_description& u = c.unit;
    auto state = std::make_unique<picture_button>();
    picture_button* b = state.get();  // the window's, once it has taken it
    b->window_id = c.window_id;
    b->unit_id = c.unit_id;
    b->blend_colour = blend_colour_for(c.parent);
    b->transparent_colour = COLORREF(uint32_t(u.number(picture_button_transparent_colour)));

    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND hwnd = nullptr;
    if (register_kind_class(button_class, button_proc))
        hwnd = CreateWindowExA(0, button_class, "", c.style_bits | WS_CHILD | WS_CLIPSIBLINGS, c.left, c.top, c.width,
                               c.height, c.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.control_id)),
                               instance, button_state::hand_over(state));
    if (!hwnd) return nullptr;
    b->toggle = u.number(picture_button_button_type) == button_toggle;
    b->selected = u.flag(picture_button_selected);
    // Made from the pixels prepared while the display started, or else straight from the description's bytes,
    // which its checksum has vouched for: the image files are neither copied nor checked again.
    for (size_t slot = 0; slot < slot_count; ++slot) {
        std::string_view bytes = u.bytes(picture_button_normal_picture + slot);
        std::optional<decoded_picture> picture = take_prepared_picture(bytes, b->blend_colour);
        if (!picture) picture = blended_picture(bytes, b->blend_colour, png_checksums::verified_elsewhere);
        if (picture) b->bitmaps[slot] = gdi_object<HBITMAP>(device_bitmap(*picture));
    }
    refresh_shape(*b);
    if (b->toggle) b->visual_state = b->selected ? picture_button_pressed : picture_button_normal;
    return hwnd;
}

// The button's pictures, over the background of the window it is in (its first unit).
void prepare_button(const window_entry& window, const unit_description& u) {
    COLORREF background = blend_colour_of(window.units.empty() ? nullptr : &window.units[0]);
    for (size_t slot = 0; slot < slot_count; ++slot)
        prepare_picture(u.bytes(picture_button_normal_picture + slot), background);
}

}  // namespace

int picture_button_visual_state(HWND window) {
    picture_button* b = button_of(window);
    return b ? b->visual_state : -1;
}

const unit_kind picture_button_kind{.name = "PicBtn",
                                    .settings = picture_button_setting_types,
                                    .setting_count = picture_button_setting_count,
                                    .create = create_button,
                                    .show = nullptr,
                                    .pre_translate = nullptr,
                                    .visual = true,
                                    .prepare = prepare_button};
