// How a duration is written in the user's region: hours, then the region's time separator.
#pragma once

#include <QLocale>
#include <QString>

namespace lampiro {

// What a duration takes from the regional time format. An AM/PM marker belongs to a time of
// day, not to a duration, so it is left out.
struct DurationFormat {
    bool leadingZero = true;     // hours below 10 with a leading zero
    QString separator = ":";

    // What locale's time pattern says of hours and the separator.
    static DurationFormat fromLocale(const QLocale &locale);
};

// A span of milliseconds (its magnitude) as hours counted from 0 and without bound, then
// two-digit minutes and whole seconds (truncated).
QString formatElapsed(qint64 milliseconds, const DurationFormat &format);

}  // namespace lampiro
