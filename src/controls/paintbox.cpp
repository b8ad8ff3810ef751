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
        onPaint(painter, event->region());
}

void PaintBox::mousePressEvent(QMouseEvent *event)
{
    // The board knows the three main buttons; a mouse's side buttons (back, forward) are none.
    constexpr Qt::MouseButtons boardButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    if (!(event->button() & boardButtons))
        return;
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
