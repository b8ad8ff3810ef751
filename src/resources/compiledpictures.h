// The game's pictures, compiled in as ready pixels.
#pragma once

#include <QImage>

#include <cstdint>

namespace lampiro {

// Baked at build time from resources/pictures/ (src/resources/CMakeLists.txt says which file is which).
// The pictures a screen of pixel ratio 1 shows lie apart from the larger ones, so such a
// screen never reads the larger ones' pages.
enum class Picture { Lamp, Wood, Icon, LampAt2x, WoodAt2x, Icon128, Icon256 };

// The picture over its compiled-in pixels, neither decoded nor copied: Format_RGB32 when no
// pixel is transparent, else Format_ARGB32_Premultiplied, the form a pixmap keeps, so a pixmap
// made from it shares the pixels too. They are read-only; anything that changes the image, its
// pixel ratio included, gets a copy first.
QImage compiledPicture(Picture which);

namespace baked {

struct Pixels {
    const std::uint32_t *words;  // width * height, row after row
    int width;
    int height;
    bool opaque;
};

// Written by lampiro-bake-pictures.
Pixels pixelsOf(Picture which);

}  // namespace baked
}  // namespace lampiro
