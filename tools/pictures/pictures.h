// The game's pictures, drawn from geometry and fixed-seed math so every run gives the same pixels.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace lampiro {

// Colour of a lit cell: the lamp's soft edges are blended toward it, since that is what it is drawn on.
inline constexpr QRgb litCellColour = 0xffffffb0;

// The lamp at `scale` (1 or 2): 38*scale x 37*scale, opaque RGB; pure white marks what the cell shows through.
QImage drawLamp(int scale);

// The wood tile, `size` x `size` (96, or 192 for dense screens): opaque RGB, seamless at its own period.
QImage drawWood(int size);

// The program icon, `size` x `size` with alpha, the star centred on a transparent background.
QImage drawIcon(int size);

// `icon` (at most 256 x 256) as a Windows .ico file: one image of 8 bits per pixel with a
// 256-colour palette and a 1-bit transparency mask; alpha under 128 becomes transparent.
QByteArray encodeIco(const QImage &icon);

} // namespace lampiro
