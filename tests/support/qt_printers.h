// Readable test failure output for Qt value types.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <ostream>

// Spells out Qt values in GoogleTest failures; argument-dependent lookup finds these overloads
// because they share the Qt types' global namespace.
inline void PrintTo(const QColor &color, std::ostream *out)
{
    *out << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}

inline void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << "QPoint(" << point.x() << ", " << point.y() << ")";
}

// Width and height count both corner pixels: corners (42, 31) and (668, 657) print 627 x 627.
inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x "
         << rect.height() << ")";
}

// The quotes keep empty text and outer spaces visible.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
