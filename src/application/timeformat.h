// The user's regional long time format, and an elapsed time written in it.
#pragma once

#include <QLocale>
#include <QString>

namespace lampiro {

// What a duration takes from the regional time format. An AM/PM marker belongs to a time of
// day, not to a duration, so it is left out.
struct LongTimeFormat {
    bool leadingZero = true;     // hours below 10 with a leading zero
    QString separator = ":";

    // The long time format of locale, read from its time format pattern.
    static LongTimeFormat fromLocale(const QLocale &locale);
};

// A span of milliseconds (its magnitude) as hours counted from 0 and without bound, then
// two-digit minutes and whole seconds (truncated).
QString formatElapsed(qint64 milliseconds, const LongTimeFormat &format);

}  // namespace lampiro
