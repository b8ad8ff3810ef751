// The user's regional long time format, and elapsed time written in it.
#pragma once

#include <QLocale>
#include <QString>

namespace lampiro {

struct LongTimeFormat {
    bool twelveHour = false;
    bool leadingZero = true;     // hours below 10 with a leading zero
    QString separator = ":";
    bool markerFirst = false;    // the AM/PM marker before the time
    QString amText = "AM";
    QString pmText = "PM";

    // The long time format of locale, read from its time format pattern.
    static LongTimeFormat fromLocale(const QLocale &locale);
};

// A span of milliseconds (its magnitude, modulo one day) written as a time of day:
// hours, minutes and whole seconds (truncated), with the marker in 12-hour formats.
QString formatTimeOfDay(qint64 milliseconds, const LongTimeFormat &format);

}  // namespace lampiro
