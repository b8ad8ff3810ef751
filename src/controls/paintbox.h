// A plain drawing area that hands its repaints and mouse presses to the window's handlers.
#pragma once

#include <QWidget>

#include <functional>

namespace lampiro {

class PaintBox : public QWidget {
public:
    explicit PaintBox(QWidget *parent = nullptr);

    // Draws the box, at least the pixels in area (the painter is clipped to what needs
    // repainting); called for every repaint the platform asks for.
    std::function<void(QPainter &, const QRegion &area)> onPaint;
    // Every press of the left, right or middle button, whatever the modifiers, each of a
    // double click's two included, with the position relative to the box's top-left pixel.
    std::function<void(int x, int y)> onMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

}  // namespace lampiro
