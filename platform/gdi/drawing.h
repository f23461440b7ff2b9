// Where a DC draws: its surface and its clip, both in surface coordinates. Every GDI drawing call goes
// through here so clipping and the record of what changed are done once.
#pragma once
#include "platform/gdi/bitmap_format.h"
#include "platform/gdi/gdi_object.h"

struct DrawTarget {
    DcObject* dc = nullptr;
    Surface* surface = nullptr;
    RegionData clip;          // surface coordinates
    POINT origin{0, 0};       // DC coordinates + origin = surface coordinates
    bool monochrome = false;  // a memory DC holding a monochrome bitmap
};

// False when the DC draws nowhere (no such DC, window gone, nothing selected).
bool draw_target(HDC dc, DrawTarget* target);
// Notes that a surface rectangle changed, so it is presented later.
void note_drawn(DrawTarget& target, const RECT& surface_rect);
// Fills with a brush's pixels, repeated from the DC's origin.
void fill_clipped(DrawTarget& target, const RECT& dc_rect, const BrushPixels& brush);
// Mixes an image with straight alpha (0xAARRGGBB) over what is there, its top left at a DC point
// (in a monochrome bitmap, each mixed pixel the nearer of black and white).
void blend_clipped(DrawTarget& target, POINT dc_at, const Surface& image);
// Hands a window DC's drawn area to its window for presenting.
void flush_drawn(DcObject* dc);
// Hands out a new DC with Windows' default objects selected: white brush, black pen, system font.
HDC insert_dc(std::unique_ptr<DcObject> dc);
