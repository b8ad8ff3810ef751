// The board's drawing surface.
#include "canvas.h"

namespace lampiro {

Canvas::Canvas(QPainter &painter) : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void Canvas::setSolidBrush(const QColor &color)
{
    brushKind_ = BrushKind::Solid;
    brushColor_ = color;
}

void Canvas::setHollowBrush()
{
    brushKind_ = BrushKind::Hollow;
}

void Canvas::setPen(const QColor &color, int width)
{
    penColor_ = color;
    penWidth_ = width;
}

void Canvas::setFont(const QString &family, int points, const QColor &color)
{
    fontColor_ = color;
    const int pixels = pixelsForPoints(points);
    if (metrics_ && pixels == fontPixels_ && font_.family() == family)
        return;
    font_ = QFont(family);
    font_.setPixelSize(pixels);
    // Glyph by glyph, as a plain text-out draws: no kerning pairs, no ligatures. Qt then
    // leaves HarfBuzz out, which would load the font's layout tables for this font alone;
    // scripts that cannot do without shaping still get it.
    font_.setStyleStrategy(QFont::PreferNoShaping);
    metrics_.emplace(font_);
    fontPixels_ = pixels;
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    // Inside the one-pixel outline ring.
    const QRect inside(QPoint(x1 + 1, y1 + 1), QPoint(x2 - 2, y2 - 2));
    if (inside.isValid() && brushKind_ == BrushKind::Solid)
        painter_.fillRect(inside, brushColor_);
    // The outline as four bands, exact at every corner and at the image's edges.
    const int half = penWidth_ / 2;
    const QRect outer(QPoint(x1 - half, y1 - half), QPoint(x2 - 1 + half, y2 - 1 + half));
    const int band = penWidth_;
    painter_.fillRect(QRect(outer.left(), outer.top(), outer.width(), band), penColor_);
    painter_.fillRect(QRect(outer.left(), outer.bottom() - band + 1, outer.width(), band), penColor_);
    painter_.fillRect(QRect(outer.left(), outer.top(), band, outer.height()), penColor_);
    painter_.fillRect(QRect(outer.right() - band + 1, outer.top(), band, outer.height()), penColor_);
}

QSize Canvas::textExtent(const QString &text) const
{
    return {metrics_->horizontalAdvance(text), metrics_->ascent() + metrics_->descent()};
}

void Canvas::textOut(int x, int y, const QString &text)
{
    painter_.setFont(font_);
    painter_.setPen(fontColor_);
    painter_.drawText(QPoint(x, y + metrics_->ascent()), text);
}

void Canvas::draw(int x, int y, const QImage &picture)
{
    painter_.drawImage(QPoint(x, y), picture);
}

int pixelsForPoints(int points)
{
    return (points * 96 + 36) / 72;
}

}  // namespace lampiro
