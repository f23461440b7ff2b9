// Ternary raster operations: what PatBlt and BitBlt make of pattern, source and destination pixels.
#pragma once
#include <cstdint>

#include "platform/gdi/bitmap_format.h"
#include "platform/gdi/drawing.h"

// Only the operation's index (bits 16 to 23 of the code) says what it does; the low word is a hint
// for drivers, so a code without it is the same operation.
inline uint8_t rop_index(DWORD rop) { return uint8_t(rop >> 16); }
// Bit P*4 + S*2 + D of the index is the result for pattern, source and destination bits P, S, D.
inline bool rop_uses_source(uint8_t index) { return (((index >> 2) ^ index) & 0x33) != 0; }

// Where a blit reads its source: the surface, the offset from destination to source surface
// coordinates, and how its pixels become the destination's format.
struct BlitSource {
    const Surface* surface = nullptr;
    int dx = 0, dy = 0;
    SourceConversion convert;
};

// Runs the operation over a surface rectangle of the target, clipped. `source` is null for
// operations that read none; the rectangle must lie where the source has pixels.
void raster_clipped(DrawTarget& target, const RECT& surface_area, uint8_t index, const BlitSource* source);
