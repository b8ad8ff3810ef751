// The committed pictures: reproduced by the generator, and with the sizes, colours and seams the board needs.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks the picture files in two ways: a fresh run of the generator must give the same pixels and
// the same .ico bytes, and the stored files must have properties that are measured directly on
// their pixels. Most tests load a picture through one helper that brings it to 32-bit ARGB, then
// count, average or compare pixels. Parameterised suites repeat the same checks for each density
// or size, and separate tests compare the densities and sizes with each other. The .ico is checked
// field by field and then decoded to be compared with the 64-pixel PNG.
const QString committedDir = QStringLiteral(LAMPIRO_PICTURE_DIR);
const QString committedIco = QStringLiteral(LAMPIRO_WINDOWS_DIR "/lampiro.ico");
constexpr QRgb white = 0xffffffff;
constexpr QRgb litCell = 0xffffffb0; // the pale yellow a lamp is always drawn on

// The conversion gives every picture the same pixel format, with alpha 255 where the file has
// none, so pixels can be compared directly with constants such as white. A missing file is
// recorded as a failure, but the test goes on with a null image.
QImage committed(const char *name)
{
    const QImage image(committedDir + QLatin1Char('/') + QLatin1String(name));
    EXPECT_FALSE(image.isNull()) << name << " is missing from " << qPrintable(committedDir);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Sum of the three channel differences, from 0 to 765; alpha is ignored. White against litCell
// gives 0 + 0 + (255 - 176) = 79.
int channelDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// EXPECT rather than ASSERT, because GoogleTest's fatal checks need a function that returns void.
// After a failed open the result is empty, so callers must check the size before reading at fixed
// offsets.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// ---------------------------------------------------------------- generator

const char *const allPictures[] = {"lamp.png", "lamp@2x.png", "wood.png", "wood@2x.png",
                                   "icon.png", "icon-128.png", "icon-256.png"};

// The generator computes in floating point; what it writes must not depend on the processor's
// vector units, so it runs once as it is and once on an emulated processor without AVX.
struct Processor {
    // Also becomes the suffix of the test name, so it must be unique and made of letters, digits
    // or underscores only.
    const char *name;
    QStringList launcher; // what starts the generator; empty: the machine's own processor
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Processor; failure messages then show the name instead of the struct's raw bytes.
void PrintTo(const Processor &processor, std::ostream *out) { *out << processor.name; }

class GeneratorOn : public testing::TestWithParam<Processor> {};

TEST_P(GeneratorOn, ReproducesTheCommittedPicturesPixelForPixel)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString pictures = out.filePath(QStringLiteral("pictures"));
    const QString windows = out.filePath(QStringLiteral("windows"));
    QStringList command = GetParam().launcher;
    command << QStringLiteral(LAMPIRO_PICTURE_GENERATOR) << pictures << windows;
    QProcess generator;
    // The first element is the program: the generator itself for an empty launcher, otherwise the
    // emulator. The list is passed by reference, so start() sees it without that element whichever
    // argument is evaluated first.
    generator.start(command.takeFirst(), command);
    // Ten minutes, which leaves room for the emulated run. The result is also false when the
    // program could not be started.
    ASSERT_TRUE(generator.waitForFinished(600000));
    // Checked before the exit code, which means something only after a normal exit.
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();

    // The icon file has no pixels to compare loosely: its bytes are the product.
    EXPECT_EQ(fileBytes(windows + QStringLiteral("/lampiro.ico")), fileBytes(committedIco))
        << "regenerate with lampiro-pictures resources/pictures resources/windows";
    // The icon file belongs in the second output folder only.
    EXPECT_FALSE(QFile::exists(pictures + QStringLiteral("/lampiro.ico")));

    for (const char *name : allPictures) {
        SCOPED_TRACE(name);
        const QImage fresh = QImage(pictures + QLatin1Char('/') + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage stored = committed(name);
        ASSERT_FALSE(fresh.isNull());
        // Fatal, because the loop below uses the coordinates of one image to read the other.
        ASSERT_EQ(fresh.size(), stored.size());
        // Counts every differing pixel, while the post-increment lets only the first one, in row
        // order, set the position that is reported.
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                if (fresh.pixel(x, y) != stored.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        // The message is evaluated only on failure, when at least one pixel differs, so pixel() is
        // never asked for the initial (-1, -1).
        EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << "): "
                                << qPrintable(QString::number(fresh.pixel(first), 16)) << " against "
                                << qPrintable(QString::number(stored.pixel(first), 16))
                                << "; regenerate with lampiro-pictures resources/pictures resources/windows";
    }
}

std::vector<Processor> processors()
{
    std::vector<Processor> all{{"native", {}}};
#ifdef LAMPIRO_QEMU_X86_64
    // The emulator and its options come first and the generator's path is appended after them, so
    // the generator becomes the emulator's argument.
    all.push_back({"Nehalem", {QStringLiteral(LAMPIRO_QEMU_X86_64), QStringLiteral("-cpu"), QStringLiteral("Nehalem")}});
#endif
    return all;
}

INSTANTIATE_TEST_SUITE_P(Processors, GeneratorOn, testing::ValuesIn(processors()),
                         [](const testing::TestParamInfo<Processor> &info) { return std::string(info.param.name); });

TEST(Generator, WithoutAnOutputFolderPrintsItsUsageAndFails)
{
    QProcess generator;
    generator.start(QStringLiteral(LAMPIRO_PICTURE_GENERATOR), {});
    ASSERT_TRUE(generator.waitForFinished(30000));
    EXPECT_NE(generator.exitCode(), 0);
    EXPECT_TRUE(generator.readAllStandardError().startsWith("usage: lampiro-pictures OUTPUT_DIR"));
}

struct SizeCase {
    const char *name;
    int width, height;
    bool alpha;
};

TEST(Pictures, HaveTheirSizesAndOnlyTheIconsAreTransparent)
{
    // Each @2x picture is exactly twice as large both ways, 38 x 37 against 76 x 74; the density
    // tests further down rely on that when they map one pixel to a 2 x 2 block.
    const SizeCase cases[] = {
        {"lamp.png", 38, 37, false},   {"lamp@2x.png", 76, 74, false},    {"wood.png", 96, 96, false},
        {"wood@2x.png", 192, 192, false}, {"icon.png", 64, 64, true},     {"icon-128.png", 128, 128, true},
        {"icon-256.png", 256, 256, true},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded directly and not through committed(), whose conversion to ARGB32 would give every
        // picture an alpha channel and make the check below meaningless.
        const QImage image(committedDir + QLatin1Char('/') + QLatin1String(c.name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_EQ(image.hasAlphaChannel(), c.alpha);
    }
}

// ---------------------------------------------------------------- lamp

class Lamp : public testing::TestWithParam<const char *> {};

// White reachable from the picture's edge is background; white enclosed by the bulb is its highlight.
std::vector<bool> background(const QImage &lamp)
{
    const int w = lamp.width();
    const int h = lamp.height();
    std::vector<bool> seen(static_cast<std::size_t>(w) * h, false);
    // An explicit stack for a flood fill that starts from all border pixels. The corners are
    // entered twice, which does no harm because a visited pixel is skipped.
    std::vector<QPoint> todo;
    for (int x = 0; x < w; ++x)
        todo.insert(todo.end(), {QPoint(x, 0), QPoint(x, h - 1)});
    for (int y = 0; y < h; ++y)
        todo.insert(todo.end(), {QPoint(0, y), QPoint(w - 1, y)});
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        // Neighbours are pushed without a bounds check, so they must be dropped here, before the
        // index is computed.
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
            continue;
        const std::size_t i = static_cast<std::size_t>(p.y()) * w + p.x();
        if (seen[i] || lamp.pixel(p) != white)
            continue;
        seen[i] = true;
        // Only the four direct neighbours are followed, so the fill cannot slip diagonally through
        // a one-pixel outline into the bulb.
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return seen;
}

TEST_P(Lamp, StandsOnWhiteThatMakesUpALittleMoreThanHalf)
{
    const QImage lamp = committed(GetParam());
    EXPECT_EQ(lamp.pixel(0, lamp.height() - 1), white) << "the bottom-left pixel is the transparent colour";
    for (const QPoint corner : {QPoint(0, 0), QPoint(lamp.width() - 1, 0), QPoint(lamp.width() - 1, lamp.height() - 1)})
        EXPECT_EQ(lamp.pixel(corner), white);
    int whites = 0;
    for (int y = 0; y < lamp.height(); ++y)
        for (int x = 0; x < lamp.width(); ++x)
            whites += lamp.pixel(x, y) == white;
    // Highlights count as white here too. For the 38 x 37 lamp, 1406 pixels, the limits allow 704
    // to 871 white ones.
    const double share = double(whites) / (lamp.width() * lamp.height());
    EXPECT_GT(share, 0.50);
    EXPECT_LT(share, 0.62);
}

TEST_P(Lamp, HasAFewWhiteHighlightPixelsInsideTheGlass)
{
    const QImage lamp = committed(GetParam());
    const std::vector<bool> outside = background(lamp);
    int highlight = 0;
    for (int y = 0; y < lamp.height(); ++y)
        for (int x = 0; x < lamp.width(); ++x)
            highlight += lamp.pixel(x, y) == white && !outside[static_cast<std::size_t>(y) * lamp.width() + x];
    // Below two per cent means at most 28 highlight pixels in the small lamp and 112 in the large
    // one.
    const double share = double(highlight) / (lamp.width() * lamp.height());
    EXPECT_GT(highlight, 0);
    EXPECT_LT(share, 0.02);
}

// Keyed on exact white and laid on the lit cell, any almost-white fringe would show as a pale halo.
TEST_P(Lamp, HasNoAlmostWhiteFringe)
{
    const QImage lamp = committed(GetParam());
    for (int y = 0; y < lamp.height(); ++y) {
        for (int x = 0; x < lamp.width(); ++x) {
            const QRgb p = lamp.pixel(x, y);
            if (p == white)
                continue;
            // The two references differ only in blue, 176 against 255, so red and green cancel out
            // and the check comes down to blue being at most 215. A pixel of (255, 255, 220)
            // fails: 44 from the lit cell but 35 from white.
            ASSERT_LT(channelDistance(p, litCell), channelDistance(p, white))
                << "at (" << x << ", " << y << "): " << qPrintable(QColor(p).name());
        }
    }
}

// Dark green base at the lower left, yellow-orange glass above and to the right of it.
TEST_P(Lamp, LeansToTheUpperRightFromAGreenBase)
{
    const QImage lamp = committed(GetParam());
    // Sums of positions first, divided by the counts below to give the centre of each colour area.
    QPointF green, glass;
    int greens = 0, glasses = 0;
    for (int y = 0; y < lamp.height(); ++y) {
        for (int x = 0; x < lamp.width(); ++x) {
            const QColor c = QColor(lamp.pixel(x, y));
            if (c.green() > c.red() + 20 && c.green() > c.blue() && c.green() < 160) {
                green += QPointF(x, y);
                ++greens;
            } else if (c.red() > 225 && c.green() > 140 && c.blue() < 110) {
                glass += QPointF(x, y);
                ++glasses;
            }
        }
    }
    // These two must be fatal: they guarantee that neither count is zero before the divisions.
    ASSERT_GT(greens, 0);
    ASSERT_GT(glasses, 4 * greens);
    green /= greens;
    glass /= glasses;
    EXPECT_LT(green.x(), lamp.width() / 2.0);
    EXPECT_GT(green.y(), lamp.height() / 2.0);
    EXPECT_GT(glass.x() - green.x(), lamp.width() / 5.0);
    // y grows downwards, so the base has the larger value and the glass is subtracted from it.
    EXPECT_GT(green.y() - glass.y(), lamp.height() / 5.0);
}

INSTANTIATE_TEST_SUITE_P(BothDensities, Lamp, testing::Values("lamp.png", "lamp@2x.png"));

TEST(LampAtDoubleDensity, IsTheSameDrawing)
{
    const QImage single = committed("lamp.png");
    const QImage twice = committed("lamp@2x.png");
    int agree = 0;
    for (int y = 0; y < single.height(); ++y) {
        for (int x = 0; x < single.width(); ++x) {
            // Counts the drawn pixels in the 2 x 2 block behind one small pixel; k % 2 is the
            // column and k / 2 the row, so (10, 5) reads (20, 10), (21, 10), (20, 11) and (21,
            // 11). A block that is half drawn counts as drawn.
            int covered = 0;
            for (int k = 0; k < 4; ++k)
                covered += twice.pixel(2 * x + k % 2, 2 * y + k / 2) != white;
            agree += (single.pixel(x, y) != white) == (covered >= 2);
        }
    }
    // Of 1406 pixels at most 98 may disagree, which leaves room for outlines that fall differently
    // on the two grids.
    EXPECT_GT(double(agree) / (single.width() * single.height()), 0.93);
}

// ---------------------------------------------------------------- wood

class Wood : public testing::TestWithParam<const char *> {};

TEST_P(Wood, StaysInsideTheColourBoundsAroundTheAverage)
{
    const QImage wood = committed(GetParam());
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < wood.height(); ++y) {
        for (int x = 0; x < wood.width(); ++x) {
            const QRgb p = wood.pixel(x, y);
            ASSERT_TRUE(qRed(p) >= 181 && qRed(p) <= 239 && qGreen(p) >= 123 && qGreen(p) <= 206 && qBlue(p) >= 41
                        && qBlue(p) <= 140)
                << "at (" << x << ", " << y << "): " << qPrintable(QColor(p).name());
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
        }
    }
    const double n = double(wood.width()) * wood.height();
    EXPECT_NEAR(sum[0] / n, 210, 3);
    EXPECT_NEAR(sum[1] / n, 178, 3);
    EXPECT_NEAR(sum[2] / n, 94, 3);
}

// Mean colour step between column x and the next one (across the wrap for the last column).
double columnStep(const QImage &image, int x)
{
    // The modulo brings the last column back to column 0, so the same function measures inner
    // steps and the step across the wrap.
    double total = 0;
    for (int y = 0; y < image.height(); ++y)
        total += channelDistance(image.pixel(x, y), image.pixel((x + 1) % image.width(), y));
    return total / image.height();
}

// True when the step across the wrap-around is no bigger than a typical step between neighbouring columns.
bool seamlessAcross(const QImage &image)
{
    std::vector<double> steps;
    // Stops before the last column, so the wrap step does not influence the median it is judged
    // against.
    for (int x = 0; x + 1 < image.width(); ++x)
        steps.push_back(columnStep(image, x));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    // The factor allows for ordinary variation, and the constant keeps the limit above zero when
    // the median step is zero, as in a picture with flat areas.
    return columnStep(image, image.width() - 1) <= 1.25 * steps[steps.size() / 2] + 0.5;
}

TEST_P(Wood, RepeatsWithoutASeamEitherWay)
{
    const QImage wood = committed(GetParam());
    EXPECT_TRUE(seamlessAcross(wood)) << "left and right edges do not meet";
    // A quarter turn makes rows into columns, so the same check covers the top and bottom edges.
    EXPECT_TRUE(seamlessAcross(wood.transformed(QTransform().rotate(90)))) << "top and bottom edges do not meet";
}

TEST(SeamCheck, NoticesATileWhoseEdgesDoNotMeet)
{
    // Red rises by one every second column, so 48 of the 95 inner steps are 0 and 47 are 1. The
    // median is 0 and the limit 0.5, while the wrap from 228 back to 181 is a step of 47.
    QImage ramp(96, 96, QImage::Format_ARGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            ramp.setPixel(x, y, qRgb(181 + x / 2, 150, 90));
    EXPECT_FALSE(seamlessAcross(ramp));
}

INSTANTIATE_TEST_SUITE_P(BothDensities, Wood, testing::Values("wood.png", "wood@2x.png"));

TEST(WoodAtDoubleDensity, IsTheSameGrain)
{
    const QImage single = committed("wood.png");
    const QImage twice = committed("wood@2x.png");
    double total = 0;
    for (int y = 0; y < single.height(); ++y) {
        for (int x = 0; x < single.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const QRgb p = twice.pixel(2 * x + k % 2, 2 * y + k / 2);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
            // Adding 2 before dividing by 4 rounds to the nearest value instead of down: a sum of
            // 10 gives 3, not 2.
            total += channelDistance(single.pixel(x, y), qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
        }
    }
    // The distance adds up three channels, so the limit is a mean of 2 per channel.
    EXPECT_LT(total / (single.width() * single.height()), 6.0);
}

// ---------------------------------------------------------------- icon

class Icon : public testing::TestWithParam<const char *> {};

TEST_P(Icon, IsAnOpaqueOrangeBrownStarOnTransparency)
{
    const QImage icon = committed(GetParam());
    const int s = icon.width();
    // Squares of 8, 16 or 32 pixels; the loops walk one of them and mirror each point into the
    // other three corners.
    const int corner = s / 8;
    for (int y = 0; y < corner; ++y)
        for (int x = 0; x < corner; ++x)
            for (const QPoint p : {QPoint(x, y), QPoint(s - 1 - x, y), QPoint(x, s - 1 - y), QPoint(s - 1 - x, s - 1 - y)})
                ASSERT_EQ(qAlpha(icon.pixel(p)), 0) << "at (" << p.x() << ", " << p.y() << ")";
    int opaque = 0;
    // The middle square has a side of s / 4, for 64 pixels the columns and rows 24 to 39. The
    // sizes must be divisible by 8 for the count expected below to be exact.
    for (int y = s * 3 / 8; y < s * 5 / 8; ++y) {
        for (int x = s * 3 / 8; x < s * 5 / 8; ++x) {
            const QRgb p = icon.pixel(x, y);
            ASSERT_EQ(qAlpha(p), 255) << "at (" << x << ", " << y << ")";
            opaque += qRed(p) > qGreen(p) && qGreen(p) > qBlue(p);
        }
    }
    EXPECT_EQ(opaque, (s / 4) * (s / 4)) << "the middle is not orange-brown throughout";
}

TEST_P(Icon, IsLitFromTheUpperLeft)
{
    const QImage icon = committed(GetParam());
    const int h = icon.width() / 2;
    // Mean of red + green + blue over one quadrant, from 0 to 765, weighted by alpha so that
    // transparent pixels do not count and soft edges count only in part.
    auto brightness = [&](int x0, int y0) {
        double total = 0, weight = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + h; ++x) {
                const QRgb p = icon.pixel(x, y);
                total += qAlpha(p) * (qRed(p) + qGreen(p) + qBlue(p));
                weight += qAlpha(p);
            }
        }
        return total / weight;
    };
    EXPECT_GT(brightness(0, 0), brightness(h, h) + 20);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, Icon, testing::Values("icon.png", "icon-128.png", "icon-256.png"));

// The larger icons are the same star drawn again, not another shape.
TEST(IconSizes, ShareOneOutline)
{
    const QImage small = committed("icon.png");
    for (const char *name : {"icon-128.png", "icon-256.png"}) {
        SCOPED_TRACE(name);
        const QImage large = committed(name);
        // 2 or 4; each pixel of the small icon is compared with the mean alpha of an f x f block.
        const int f = large.width() / small.width();
        int same = 0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                int alpha = 0;
                for (int k = 0; k < f * f; ++k)
                    alpha += qAlpha(large.pixel(f * x + k % f, f * y + k / f));
                same += std::abs(alpha / (f * f) - qAlpha(small.pixel(x, y))) < 64;
            }
        }
        // At most 122 of the 4096 pixels may differ by 64 or more in alpha.
        EXPECT_GT(double(same) / (small.width() * small.height()), 0.97);
    }
}

// ---------------------------------------------------------------- Windows icon

quint16 u16(const QByteArray &data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }
// Reads little-endian whatever the machine's byte order, at any alignment. There is no bounds
// check, so the caller must know that four bytes follow the offset.
quint32 u32(const QByteArray &data, qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); }

// The one image of an 8-bit .ico, read the way Windows draws it: AND the mask, XOR the colours.
struct IcoImage {
    int width = 0, height = 0;
    std::vector<QRgb> palette;
    std::vector<int> index;   // row by row from the top
    std::vector<bool> masked; // true: the screen shows through
};

// Follows the offsets in the file: directory entry, bitmap header, palette, colour rows, mask
// rows. It validates nothing itself and expects the single-image, 256-colour layout that the first
// WindowsIcon test asserts.
IcoImage decodeIco(const QByteArray &ico)
{
    IcoImage image;
    const qsizetype at = u32(ico, 18);
    image.width = int(u32(ico, at + 4));
    // The header's height counts colour rows and mask rows together, so 128 stands for a picture
    // of 64 rows.
    image.height = int(u32(ico, at + 8)) / 2;
    qsizetype p = at + u32(ico, at);
    // Palette entries are stored as blue, green, red and an unused byte. Advancing p here also
    // leaves it at the first colour row, which the offsets below depend on.
    for (int i = 0; i < 256; ++i, p += 4)
        image.palette.push_back(qRgb(quint8(ico[p + 2]), quint8(ico[p + 1]), quint8(ico[p])));
    const int colourStride = (image.width + 3) / 4 * 4;
    // Rows are padded to a multiple of four bytes: 64 mask bits take 8 bytes, while 33 bits would
    // need 5 and take 8.
    const int maskStride = ((image.width + 7) / 8 + 3) / 4 * 4;
    const qsizetype mask = p + qsizetype(colourStride) * image.height;
    image.index.resize(std::size_t(image.width) * image.height);
    image.masked.resize(image.index.size());
    for (int y = 0; y < image.height; ++y) {
        const int stored = image.height - 1 - y; // rows are kept bottom up
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = std::size_t(y) * image.width + x;
            // The cast matters where char is signed: an index of 128 or more would otherwise
            // become negative.
            image.index[i] = quint8(ico[p + qsizetype(stored) * colourStride + x]);
            // The leftmost pixel is the highest bit: x = 10 lies in byte 1 under 0x80 >> 2 = 0x20.
            image.masked[i] = (quint8(ico[mask + qsizetype(stored) * maskStride + x / 8]) & (0x80 >> x % 8)) != 0;
        }
    }
    return image;
}

TEST(WindowsIcon, IsOne64PixelImageOf256ColoursWithATransparencyMask)
{
    const QByteArray ico = fileBytes(committedIco);
    // The 6-byte directory, one 16-byte entry and the 40-byte bitmap header must be there before
    // fixed offsets are read.
    ASSERT_GE(ico.size(), 22 + 40);
    EXPECT_EQ(u16(ico, 0), 0);
    EXPECT_EQ(u16(ico, 2), 1) << "an icon, not a cursor";
    ASSERT_EQ(u16(ico, 4), 1) << "images in the file";
    EXPECT_EQ(quint8(ico[6]), 64);
    EXPECT_EQ(quint8(ico[7]), 64);
    EXPECT_EQ(quint8(ico[8]), 0) << "colour count: 0 stands for 256";
    EXPECT_EQ(u16(ico, 12), 8) << "bits per pixel";

    const qsizetype at = u32(ico, 18);
    const qsizetype size = u32(ico, 14);
    // Header, 256 palette entries, 64 rows of 64 colour bytes and 64 rows of 8 mask bytes.
    ASSERT_EQ(size, 40 + 256 * 4 + 64 * 64 + 64 * 8);
    // The image must end exactly where the file ends. With the size fixed at 5672 bytes just
    // above, this also keeps the header reads below inside the file.
    ASSERT_EQ(at + size, ico.size());
    EXPECT_EQ(u32(ico, at), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(u32(ico, at + 4), 64u);
    EXPECT_EQ(u32(ico, at + 8), 128u) << "colour rows and mask rows";
    EXPECT_EQ(u16(ico, at + 12), 1);
    EXPECT_EQ(u16(ico, at + 14), 8);
    EXPECT_EQ(u32(ico, at + 16), 0u) << "uncompressed";
}

// Mask and colours against icon.png: the mask follows its alpha, masked pixels are black (so
// XOR leaves the screen as it is), and the 256 colours stay close to the drawing.
TEST(WindowsIcon, ShowsTheSameStar)
{
    const IcoImage ico = decodeIco(fileBytes(committedIco));
    const QImage png = committed("icon.png");
    ASSERT_EQ(QSize(ico.width, ico.height), png.size());
    int opaque = 0, worst = 0;
    double total = 0;
    for (int y = 0; y < ico.height; ++y) {
        for (int x = 0; x < ico.width; ++x) {
            const std::size_t i = std::size_t(y) * ico.width + x;
            const QRgb drawn = png.pixel(x, y);
            const QRgb shown = ico.palette[std::size_t(ico.index[i])];
            // Alpha 127 is masked and 128 is drawn, because a mask bit has no steps in between.
            ASSERT_EQ(ico.masked[i], qAlpha(drawn) < 128) << "at (" << x << ", " << y << ")";
            if (ico.masked[i]) {
                ASSERT_EQ(shown, qRgb(0, 0, 0)) << "at (" << x << ", " << y << ")";
                continue;
            }
            // Alpha plays no part here, so half-transparent edge pixels are compared by their
            // plain colour.
            const int distance = channelDistance(shown, drawn);
            worst = std::max(worst, distance);
            total += distance;
            ++opaque;
        }
    }
    // At least 1366 pixels must be visible, so that the two colour limits below rest on a real
    // part of the star.
    EXPECT_GT(opaque, 64 * 64 / 3);
    // Limits for the sum of three channels: no pixel may be off by more than 12, and the mean must
    // stay below 1 per channel.
    EXPECT_LE(worst, 12);
    EXPECT_LT(total / opaque, 3.0);
}

} // namespace
