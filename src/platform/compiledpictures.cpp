// The compiled-in pictures as images.
#include "compiledpictures.h"

namespace lampiro {

// The image wraps the baked words through a const pointer, so a write to it detaches into a copy
// first.
QImage compiledPicture(Picture which)
{
    const baked::Pixels pixels = baked::pixelsOf(which);
    return QImage(reinterpret_cast<const uchar *>(pixels.words), pixels.width, pixels.height,
                  pixels.width * qsizetype{4}, pixels.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

}  // namespace lampiro
