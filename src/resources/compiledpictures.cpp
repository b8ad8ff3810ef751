// The compiled-in pictures as images.
#include "compiledpictures.h"

namespace lampiro {

QImage compiledPicture(Picture which)
{
    const baked::Pixels pixels = baked::pixelsOf(which);
    const QImage::Format format = pixels.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    // Rows follow each other unpadded, so the stride is four bytes a pixel: a width of 64 gives
    // 256.
    return QImage(reinterpret_cast<const uchar *>(pixels.words), pixels.width, pixels.height,
                  pixels.width * qsizetype{4}, format);
}

}  // namespace lampiro
