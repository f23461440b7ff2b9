// The faces the Linux build carries: each cut down at build time to the characters of the program's own
// texts (tools/subset_faces.py), so that those texts draw the same on every machine, with no font
// package installed, and without loading fontconfig.
#pragma once
#include <cstddef>

struct EmbeddedFace {
    const char* family;
    bool bold;
    const unsigned char* data;  // an OpenType file
    size_t size;
};

// Provided by the build; the regular face first.
extern const EmbeddedFace embedded_faces[];
extern const size_t embedded_face_count;
