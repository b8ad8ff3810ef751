// Regional long time format.
#include "timeformat.h"

#include <cstdlib>

namespace lampiro {

LongTimeFormat LongTimeFormat::fromLocale(const QLocale &locale)
{
    LongTimeFormat format;
    format.amText = locale.amText();
    format.pmText = locale.pmText();

    // The short pattern names hours, separator and marker in every locale; the long one
    // adds time zones and, in some locales, words between the fields. Quoted literals are
    // dropped first: their letters are not format letters.
    const QString pattern = locale.timeFormat(QLocale::ShortFormat);
    QString letters;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted)
            letters += c;
    }

    // Plain searches: a regular expression would load and compile PCRE for two letters.
    const auto hour = letters.indexOf(u'h', 0, Qt::CaseInsensitive);
    const auto marker = letters.indexOf(u'a', 0, Qt::CaseInsensitive);
    format.twelveHour = marker >= 0;
    format.markerFirst = format.twelveHour && hour >= 0 && marker < hour;
    if (hour >= 0) {
        qsizetype end = hour;
        while (end < letters.size() && letters[end] == letters[hour])
            ++end;
        format.leadingZero = end - hour >= 2;
        qsizetype next = end;
        while (next < letters.size() && !letters[next].isLetter())
            ++next;
        const QString between = letters.mid(end, next - end);
        if (!between.trimmed().isEmpty())
            format.separator = between.trimmed();
    }
    return format;
}

QString formatTimeOfDay(qint64 milliseconds, const LongTimeFormat &format)
{
    constexpr qint64 day = 86'400'000;
    const qint64 t = std::llabs(milliseconds) % day;
    int hours = static_cast<int>(t / 3'600'000);
    const int minutes = static_cast<int>((t / 60'000) % 60);
    const int seconds = static_cast<int>((t % 60'000) / 1000);

    QString marker;
    if (format.twelveHour) {
        marker = hours < 12 ? format.amText : format.pmText;
        hours %= 12;
        if (hours == 0)
            hours = 12;
    }
    const QString two = QStringLiteral("%1");
    QString time = (format.leadingZero ? two.arg(hours, 2, 10, QLatin1Char('0')) : QString::number(hours))
        + format.separator + two.arg(minutes, 2, 10, QLatin1Char('0')) + format.separator
        + two.arg(seconds, 2, 10, QLatin1Char('0'));
    if (!format.twelveHour)
        return time;
    return format.markerFirst ? marker + u' ' + time : time + u' ' + marker;
}

}  // namespace lampiro
