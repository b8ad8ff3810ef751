// The paint box.
#include "paintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace lampiro {

PaintBox::PaintBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // every repaint covers all it is asked to
}

void PaintBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (onPaint)
        onPaint(painter, event->rect());
}

void PaintBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (onMouseDown)
        onMouseDown(at.x(), at.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The platform delivers a double click's second press as this event alone.
    mousePressEvent(event);
}

}  // namespace lampiro
