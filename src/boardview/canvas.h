// A drawing surface over QPainter with the pixel rules the board drawing relies on:
// rectangles by their half-open bounds, solid and hollow brushes, text extents and pictures
// with a transparent colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <optional>

namespace lampiro {

class Canvas {
public:
    // Draws with painter, which must outlive the canvas and stay untransformed but for its
    // device's pixel ratio. Antialiasing is off: every edge of a rectangle lands on whole pixels.
    explicit Canvas(QPainter &painter);

    // The brush fills the inside of rectangles.
    void setSolidBrush(const QColor &color);
    void setHollowBrush();

    // The pen draws rectangle outlines; widths are odd (1 or 3).
    void setPen(const QColor &color, int width = 1);

    // The font for text; its size in points at 96 dots per inch, whatever the screen says.
    void setFont(const QString &family, int points, const QColor &color);

    // A rectangle over the pixels x1 <= x < x2, y1 <= y < y2: its outline runs on the
    // outermost ring of them (a wider pen widens it equally to both sides), and the brush
    // fills what lies inside the outline.
    void rectangle(int x1, int y1, int x2, int y2);

    // Advance width and full line height (ascent plus descent) of text in the current font.
    QSize textExtent(const QString &text) const;
    // Paints only the glyphs of text with their cell's top-left at (x, y).
    void textOut(int x, int y, const QString &text);

    // Draws picture at its natural size with its top-left pixel at (x, y); transparent
    // pixels of the picture leave the canvas as it was.
    void draw(int x, int y, const QImage &picture);

private:
    enum class BrushKind { Solid, Hollow };

    QPainter &painter_;
    BrushKind brushKind_ = BrushKind::Solid;
    QColor brushColor_ = Qt::white;
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    QFont font_;
    std::optional<QFontMetrics> metrics_;  // of font_, made once per font and canvas
    int fontPixels_ = 0;
    QColor fontColor_ = Qt::black;
};

// The pixel size of a font of the given points at 96 dots per inch, rounded.
int pixelsForPoints(int points);

}  // namespace lampiro
