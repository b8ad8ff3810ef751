// A duration in the regional time format.
#include "timeformat.h"

#include <cstdlib>

namespace lampiro {

DurationFormat DurationFormat::fromLocale(const QLocale &locale)
{
    DurationFormat format;
    // The short pattern names hours and separator in every locale; the long one adds time
    // zones and, in some locales, words between the fields. Quoted literals are dropped
    // first: their letters are not format letters.
    const QString pattern = locale.timeFormat(QLocale::ShortFormat);
    QString letters;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted)
            letters += c;
    }

    // A plain search: a regular expression would load and compile PCRE for one letter.
    const auto hour = letters.indexOf(u'h', 0, Qt::CaseInsensitive);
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

QString formatElapsed(qint64 milliseconds, const DurationFormat &format)
{
    const qint64 t = std::llabs(milliseconds);
    const qint64 hours = t / 3'600'000;
    const int minutes = static_cast<int>((t / 60'000) % 60);
    const int seconds = static_cast<int>((t % 60'000) / 1000);
    const QString field = QStringLiteral("%1");
    return field.arg(hours, format.leadingZero ? 2 : 1, 10, QLatin1Char('0')) + format.separator
        + field.arg(minutes, 2, 10, QLatin1Char('0')) + format.separator
        + field.arg(seconds, 2, 10, QLatin1Char('0'));
}

}  // namespace lampiro
