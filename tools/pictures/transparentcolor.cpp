// Keying out a picture's transparent colour.
#include "transparentcolor.h"

namespace lampiro {

QImage withTransparentColorFromBottomLeft(const QImage &picture)
{
    // With alpha only 0 or 255, premultiplied words are the plain ones.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (keyed.isNull())
        return keyed;
    const QRgb key = keyed.pixel(0, keyed.height() - 1) | 0xff000000u;
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            line[x] = (line[x] | 0xff000000u) == key ? 0u : (line[x] | 0xff000000u);
    }
    return keyed;
}

}  // namespace lampiro
