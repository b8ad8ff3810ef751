// A picture's transparent colour keyed out: how the lamp is made to show the cell around it,
// done once when the game's pictures are baked.
#pragma once

#include <QImage>

namespace lampiro {

// A copy of picture in Format_ARGB32_Premultiplied, the form the painter blends without
// converting, in which every pixel of its bottom-left pixel's colour is transparent and the
// rest opaque as they were. A null picture gives a null image.
QImage withTransparentColorFromBottomLeft(const QImage &picture);

}  // namespace lampiro
