// PNG files whose pixels are the file's own bytes (8-bit RGB or RGBA rows, not interlaced, nothing that
// changes their colours: no gamma, chromaticities, ICC profile, sRGB intent or transparent colour), read
// with libpng's full interface straight into their place, so that checksums already verified elsewhere
// need not be computed again.
#pragma once
#include <string_view>

#include "ui/picture_decoder.h"

enum class plain_png_result { decoded, other_kind, broken };

// Decodes such a file into `picture` (B, G, R, A, top row first; RGB files opaque); other_kind, having
// changed nothing, for any PNG that is not of this kind; broken for a file that is not a valid PNG, or is
// beyond the picture limits.
plain_png_result read_plain_png(std::string_view bytes, png_checksums checksums, decoded_picture& picture);
