// Our layer on Qt, each piece alone: the regional time format of a duration and the elapsed time
// written in it, centring on the screen, the compiled-in pictures.
#include "resources/compiledpictures.h"
#include "controls/placement.h"
#include "application/timeformat.h"
#include "pictures/transparentcolor.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace lampiro::test {
namespace {

TEST(DurationFormat, WritesAnElapsedTimeWithTheRegionsHoursAndSeparator)
{
    struct Case {
        const char *locale;
        qint64 milliseconds;
        const char *text;
    };
    constexpr qint64 hour = 3'600'000;
    const Case cases[] = {
        {"de_DE", 207'000, "00:03:27"},
        {"de_DE", 13 * hour + 5'999, "13:00:05"},   // seconds are cut, not rounded
        {"C", 207'000, "00:03:27"},
        // A 12-hour region: its hour style, but no marker and hours from 0.
        {"en_US", 3'000, "0:00:03"},
        {"en_US", 207'000, "0:03:27"},
        {"en_US", 13 * hour + 5'000, "13:00:05"},
        {"ko_KR", 23 * hour + 59 * 60'000 + 59'999, "23:59:59"},
        {"fi_FI", 3'723'000, "1.02.03"},
        // "HH 'h' mm": quoted text is no format letter, and no separator of a duration.
        {"fr_CA", 207'000, "00:03:27"},
        {"de_DE", -20'000, "00:00:20"},           // a span backwards counts by its size
        {"de_DE", 24 * hour + 1'000, "24:00:01"},   // a long game goes on past a day
        {"en_US", 100 * hour, "100:00:00"},
    };
    for (const Case &c : cases) {
        const auto format = DurationFormat::fromLocale(QLocale(c.locale));
        EXPECT_EQ(formatElapsed(c.milliseconds, format), QString::fromUtf8(c.text))
            << c.locale << " " << c.milliseconds;
    }
}

TEST(CentredPosition, HalvesWhatTheScreenLeavesAndNeverGoesOffItsTopLeft)
{
    struct Case {
        QRect screen;
        QSize window;  // frame included
        QPoint at;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {904, 689}, {188, 167}},
        {{0, 0, 1280, 1024}, {905, 690}, {187, 167}},     // an odd remainder is cut
        {{1280, 0, 1920, 1080}, {904, 689}, {1280 + 508, 195}},  // a second screen
        {{0, 0, 800, 600}, {904, 689}, {0, 0}},           // too big: the top-left stays seen
        {{0, 0, 1000, 600}, {904, 689}, {48, 0}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(centredPosition(c.screen, c.window) == c.at)
            << testing::PrintToString(c.screen) << ", window " << c.window.width() << " x "
            << c.window.height() << ": got " << centredPosition(c.screen, c.window).x() << ", "
            << centredPosition(c.screen, c.window).y();
}

TEST(CompiledPicture, HoldsWhatQtsOwnReaderDecodesFromEachPngWithoutACopy)
{
    struct Case {
        Picture picture;
        const char *file;
        bool keyed;  // its bottom-left pixel's colour transparent
    };
    const Case cases[] = {
        {Picture::Lamp, "lamp.png", true},         {Picture::Wood, "wood.png", false},
        {Picture::Icon, "icon.png", false},        {Picture::LampAt2x, "lamp@2x.png", true},
        {Picture::WoodAt2x, "wood@2x.png", false}, {Picture::Icon128, "icon-128.png", false},
        {Picture::Icon256, "icon-256.png", false},
    };
    for (const Case &c : cases) {
        const QImage png(QStringLiteral(LAMPIRO_PICTURE_DIR "/") + QLatin1String(c.file));
        ASSERT_FALSE(png.isNull()) << c.file;
        // In the form the game uses it: the wood tile as it is, the lamps keyed, the icons as
        // pixmaps.
        const QImage expected = c.keyed ? withTransparentColorFromBottomLeft(png)
            : png.convertToFormat(png.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        const QImage compiled = compiledPicture(c.picture);
        EXPECT_EQ(compiled.format(), expected.format()) << c.file;
        EXPECT_EQ(compiled, expected) << c.file;
        EXPECT_EQ(compiledPicture(c.picture).constBits(), compiled.constBits()) << c.file << " was copied";
    }
}

}  // namespace
}  // namespace lampiro::test
