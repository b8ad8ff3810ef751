// Where a window goes when it is centred on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace lampiro {

// The top-left corner of a window of the given size, frame included, centred on screen:
// (screen - window) div 2 in each direction, a negative offset becoming 0.
QPoint centredPosition(const QRect &screen, const QSize &window);

// Moves a top-level widget, frame and all, to the centre of its screen.
void centreOnScreen(QWidget *window);

}  // namespace lampiro
