// lampiro-pictures: writes the lamp, wood tile and icon PNGs into a folder, and the Windows icon.
#include "pictures.h"

#include <QDir>
#include <QSaveFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <functional>

// Turns one or two folder arguments into a set of PNG files and one icon file. Both folders are
// made ready before anything is drawn, then the PNGs are written in table order and the icon last.
// The first failure ends the run, with exit code 2 for a wrong argument count and 1 for a folder
// or file error.
int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: lampiro-pictures OUTPUT_DIR [ICO_DIR]\n"
                             "writes lamp.png, lamp@2x.png, wood.png, wood@2x.png, icon.png,"
                             " icon-128.png and icon-256.png into OUTPUT_DIR,\n"
                             "and lampiro.ico into ICO_DIR (default OUTPUT_DIR)\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // With one argument argc is 2, so this is argv[1] again and the icon lands beside the PNGs;
    // with two it is argv[2].
    const QDir icoDir(QString::fromLocal8Bit(argv[argc - 1]));
    for (const QDir &d : {dir, icoDir}) {
        // mkpath also creates missing parents, and a folder given twice passes the exists test the
        // second time.
        if (!d.exists() && !QDir().mkpath(d.path())) {
            std::fprintf(stderr, "lampiro-pictures: cannot create %s\n", qPrintable(d.path()));
            return 1;
        }
    }

    struct Picture {
        const char *name;
        std::function<QImage()> draw;
    };
    const Picture pictures[] = {
        {"lamp.png", [] { return lampiro::drawLamp(1); }},
        {"lamp@2x.png", [] { return lampiro::drawLamp(2); }},
        {"wood.png", [] { return lampiro::drawWood(96); }},
        {"wood@2x.png", [] { return lampiro::drawWood(192); }},
        {"icon.png", [] { return lampiro::drawIcon(64); }},
        {"icon-128.png", [] { return lampiro::drawIcon(128); }},
        {"icon-256.png", [] { return lampiro::drawIcon(256); }},
    };
    // Each picture is drawn only when its turn comes, so a failed save leaves the earlier files in
    // place.
    for (const Picture &picture : pictures) {
        const QString path = dir.filePath(QString::fromLatin1(picture.name));
        // Highest compression: the files are committed, and zlib's output is still fixed for fixed input.
        if (!picture.draw().save(path, "PNG", 0)) {
            std::fprintf(stderr, "lampiro-pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    // Reduced from the same 64-pixel drawing as icon.png.
    QSaveFile ico(icoDir.filePath(QStringLiteral("lampiro.ico")));
    const QByteArray icoBytes = lampiro::encodeIco(lampiro::drawIcon(64));
    // QSaveFile replaces the target only on commit, so a failed open or short write leaves an
    // existing icon untouched.
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoBytes) != icoBytes.size() || !ico.commit()) {
        std::fprintf(stderr, "lampiro-pictures: cannot write %s\n", qPrintable(ico.fileName()));
        return 1;
    }
    return 0;
}
