// PNG pictures.
#include "pngpicture.h"

#include <QFile>

#if LAMPIRO_HAVE_LIBPNG
#include <png.h>
#endif

namespace lampiro {

QImage pngPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
#if LAMPIRO_HAVE_LIBPNG
    png_image png{};
    // libpng checks the version first, and the other fields must be zero before reading begins.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.constData(), static_cast<size_t>(data.size())))
        return {};
    // Format_ARGB32 holds each pixel as one 32-bit word 0xAARRGGBB.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    // The header read above has filled in width and height.
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
    // The null test comes first, so a failed allocation never reaches the decoder.
    if (image.isNull()
        || !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        // With a null image the finishing read never ran, so libpng's state is still held and must
        // be released here.
        png_image_free(&png);
        return {};
    }
    return image;
#else
    return QImage::fromData(data, "png").convertToFormat(QImage::Format_ARGB32);
#endif
}

}  // namespace lampiro
