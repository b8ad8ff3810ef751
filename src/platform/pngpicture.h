// Reading the game's compiled-in PNG pictures.
#pragma once

#include <QImage>
#include <QString>

namespace lampiro {

// The PNG picture at path (a file or a resource) as Format_ARGB32; a null image when it
// cannot be read. Decoded by libpng itself where the build found it: Qt's image reader first
// loads every image-format plugin (and libjpeg with one of them) to ask whether it reads PNG.
QImage pngPicture(const QString &path);

}  // namespace lampiro
