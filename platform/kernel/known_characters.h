// The characters of every text the build knows (the description's, the shell's, the layer's own), each
// with its GBK code, sorted by that code: made at build time, so that those texts convert without the
// system's converter (absent, or not to be had when memory has run out).
#pragma once
#include <cstddef>
#include <cstdint>

struct KnownCharacter {
    uint16_t gbk;        // lead byte high
    char32_t character;  // its code point
};

extern const KnownCharacter known_characters[];
extern const size_t known_character_count;
