// The lamp: a glowing bulb leaning to the upper right, keyed on pure white like the cell it is drawn on.
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lampiro {
namespace {

// Geometry in pixels of the 38 x 37 picture; the painter scales it for the dense-screen copy.
constexpr double glassX = 22.0;
constexpr double glassY = 16.0;
constexpr double glassRadius = 11.0;
constexpr double lean = 40.0; // degrees clockwise from upright
constexpr int width = 38;
constexpr int height = 37;

// Coverage below this counts as background: such faint fringes would be invisible on the lit cell anyway.
constexpr int faintestAlpha = 24;

QPointF fromAngle(double degrees, double radius)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {glassX + radius * std::cos(a), glassY + radius * std::sin(a)};
}

void drawRays(QPainter &p)
{
    constexpr double rayWidth = 1.9;
    constexpr double from = glassRadius + 2.4;
    constexpr double longest = glassRadius + 6.6;
    // Spread over the side away from the base, each as long as the picture leaves room for.
    QPen pen(QColor(255, 188, 0), rayWidth, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    for (double angle : {-172.0, -131.0, -90.0, -49.0, -8.0, 33.0, 74.0}) {
        const double a = angle * std::numbers::pi / 180.0;
        const double dx = std::cos(a);
        const double dy = std::sin(a);
        double to = longest;
        constexpr double inset = rayWidth / 2 + 0.3;
        if (dx > 1e-9)
            to = std::min(to, (width - inset - glassX) / dx);
        if (dx < -1e-9)
            to = std::min(to, (inset - glassX) / dx);
        if (dy > 1e-9)
            to = std::min(to, (height - inset - glassY) / dy);
        if (dy < -1e-9)
            to = std::min(to, (inset - glassY) / dy);
        p.drawLine(fromAngle(angle, from), fromAngle(angle, to));
    }
}

// The bulb upright around (0, 0), the glass centre; the caller has rotated the painter.
void drawBulb(QPainter &p)
{
    constexpr double r = glassRadius;
    constexpr double neckHalf = 4.6;
    constexpr double neckY = 12.0;

    // Screw base: dark green with a lighter stripe, thread lines and a dark contact.
    const QRectF screw(-neckHalf - 0.2, neckY - 0.5, 2 * neckHalf + 0.4, 7.5);
    QLinearGradient metal(screw.left(), 0, screw.right(), 0);
    metal.setColorAt(0.0, QColor(18, 66, 30));
    metal.setColorAt(0.3, QColor(70, 140, 70));
    metal.setColorAt(0.55, QColor(34, 100, 44));
    metal.setColorAt(1.0, QColor(12, 52, 22));
    p.setPen(QPen(QColor(10, 42, 18), 0.8));
    p.setBrush(metal);
    p.drawRoundedRect(screw, 1.2, 1.2);
    p.setPen(QPen(QColor(8, 40, 16), 0.9));
    for (double y : {neckY + 1.9, neckY + 3.9, neckY + 5.9})
        p.drawLine(QPointF(screw.left() + 0.4, y - 0.5), QPointF(screw.right() - 0.4, y + 0.5));
    QPainterPath contact;
    contact.moveTo(-3.2, screw.bottom() - 0.3);
    contact.lineTo(3.2, screw.bottom() - 0.3);
    contact.lineTo(1.8, screw.bottom() + 2.4);
    contact.lineTo(-1.8, screw.bottom() + 2.4);
    contact.closeSubpath();
    p.setPen(QPen(QColor(8, 36, 14), 0.7));
    p.setBrush(QColor(24, 60, 30));
    p.drawPath(contact);

    // Glass: round top narrowing into the neck.
    QPainterPath glass;
    glass.moveTo(-neckHalf, neckY);
    glass.cubicTo(-neckHalf, 8.0, -r, 6.5, -r, 0.0);
    glass.arcTo(QRectF(-r, -r, 2 * r, 2 * r), 180.0, -180.0);
    glass.cubicTo(r, 6.5, neckHalf, 8.0, neckHalf, neckY);
    glass.closeSubpath();

    // Light falls from the upper left of the screen, which is to the left of the tilted bulb.
    QRadialGradient glow(QPointF(-2.5, -2.0), r * 1.25, QPointF(-4.5, -3.5));
    glow.setColorAt(0.0, QColor(255, 250, 196));
    glow.setColorAt(0.35, QColor(255, 232, 92));
    glow.setColorAt(0.75, QColor(255, 196, 36));
    glow.setColorAt(1.0, QColor(242, 150, 18));
    p.setPen(QPen(QColor(150, 84, 26), 1.0));
    p.setBrush(glow);
    p.drawPath(glass);

    // Filament: two support wires and a glowing coil between them.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 84, 38), 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(-1.4, neckY - 1.0), QPointF(-3.0, -0.6));
    p.drawLine(QPointF(1.4, neckY - 1.0), QPointF(3.0, -0.6));
    QPainterPath coil;
    coil.moveTo(-3.0, -0.6);
    for (int i = 1; i <= 6; ++i)
        coil.lineTo(-3.0 + i * 1.0, (i % 2) ? -2.3 : -0.6);
    p.setPen(QPen(QColor(186, 84, 14), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(coil);
}

} // namespace

QImage drawLamp(int scale)
{
    QImage art(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        drawRays(p);
        p.translate(glassX, glassY);
        p.rotate(lean);
        drawBulb(p);
    }

    // Soft edges are laid over the lit cell's colour, not over white, so no pale halo shows in the game.
    const QColor cell = QColor::fromRgb(litCellColour);
    QImage image(art.size(), QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(art.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < art.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a < faintestAlpha) {
                out[x] = qRgb(255, 255, 255);
                continue;
            }
            auto over = [&](int premultiplied, int under) { return premultiplied + (under * (255 - a) + 127) / 255; };
            out[x] = qRgb(over(qRed(in[x]), cell.red()), over(qGreen(in[x]), cell.green()),
                          over(qBlue(in[x]), cell.blue()));
            if (out[x] == qRgb(255, 255, 255))
                out[x] = qRgb(255, 255, 254); // only the highlight below may be keyed out inside the bulb
        }
    }

    // The highlight: a short arc of pure white on the glass, toward the light.
    const double inner = (glassRadius - 4.4) * scale;
    const double outer = (glassRadius - 2.6) * scale;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x + 0.5 - glassX * scale;
            const double dy = y + 0.5 - glassY * scale;
            const double distance = std::hypot(dx, dy);
            const double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (distance >= inner && distance <= outer && angle >= -160.0 && angle <= -118.0)
                image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return image;
}

} // namespace lampiro
