// The paint box.
#include "paintbox.h"

#include <QMouseEvent>
#include <QPainter>

namespace lampiro {

PaintBox::PaintBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // every repaint covers the whole box
}

void PaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (onPaint)
        onPaint(painter);
}

void PaintBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (onMouseDown)
        onMouseDown(at.x(), at.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click has already arrived as a press of its own.
}

}  // namespace lampiro
