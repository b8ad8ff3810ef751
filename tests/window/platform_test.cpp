// Platform pieces: the regional long time format and the elapsed time written in it; PNG pictures.
#include "platform/pngpicture.h"
#include "platform/timeformat.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace lampiro::test {
namespace {

// Each row names its locale, so the machine's own regional settings don't decide the outcome.
TEST(LongTimeFormat, ReadsHourStyleSeparatorAndMarkerFromTheLocale)
{
    struct Case {
        const char *locale;
        qint64 milliseconds;
        const char *text;
    };
    // 207'000 ms is 207 s, or 3 min 27 s past midnight, an hour that en_US writes as 12 AM and
    // de_DE as 00. Fractions of a second are cut: 5'999 ms still reads :05.
    const Case cases[] = {
        {"de_DE", 207'000, "00:03:27"},
        {"de_DE", 13 * 3'600'000 + 5'999, "13:00:05"},
        {"C", 207'000, "00:03:27"},
        {"en_US", 207'000, "12:03:27 AM"},
        {"en_US", 13 * 3'600'000 + 5'000, "1:00:05 PM"},
        {"en_US", 12 * 3'600'000, "12:00:00 PM"},
        {"ko_KR", 207'000, "오전 12:03:27"},
        {"ko_KR", 23 * 3'600'000 + 59 * 60'000 + 59'999, "오후 11:59:59"},
        {"fi_FI", 3'723'000, "1.02.03"},
        {"de_DE", -20'000, "00:00:20"},          // a span backwards counts by its size
        {"de_DE", 86'400'000 + 1'000, "00:00:01"},  // a whole day wraps round
    };
    for (const Case &c : cases) {
        const auto format = LongTimeFormat::fromLocale(QLocale(c.locale));
        EXPECT_EQ(formatTimeOfDay(c.milliseconds, format), QString::fromUtf8(c.text))
            << c.locale << " " << c.milliseconds;
    }
}

TEST(PngPicture, ReadsEveryCompiledInPictureAsQtsOwnReaderDoes)
{
    for (const char *name : {"lamp", "lamp@2x", "wood", "wood@2x", "icon", "icon-128", "icon-256"}) {
        const QString path = QStringLiteral(":/pictures/%1.png").arg(QLatin1String(name));
        // QImage's == also compares pixel formats, so Qt's picture is brought to ARGB32, the
        // format pngPicture must return to match.
        const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
        // Two null images compare equal, so a picture missing from the resources would otherwise
        // pass unnoticed.
        ASSERT_FALSE(expected.isNull()) << name;
        EXPECT_EQ(pngPicture(path), expected) << name;
    }
    // Unreadable data and a missing path both come back as a null image, which callers can test
    // for.
    EXPECT_TRUE(pngPicture(QStringLiteral(":/rules.txt")).isNull()) << "not a picture";
    EXPECT_TRUE(pngPicture(QStringLiteral(":/pictures/missing.png")).isNull());
}

}  // namespace
}  // namespace lampiro::test
