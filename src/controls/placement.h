// Where a window goes when it is centred on the screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace lampiro {

// The top-left corner of a window of the given size, frame included, centred on screen:
// (screen - window) div 2 in each direction, a negative offset becoming 0.
QPoint centredPosition(const QRect &screen, const QSize &window);

// Moves a top-level widget, frame and all, to the centre of its screen. Called before the
// window is first mapped, when its frame is not there yet, it asks the window manager what
// the frame will be.
void centreOnScreen(QWidget *window);

// The frame the window manager puts around a window not yet mapped, where the window manager
// tells it in advance (freedesktop's _NET_REQUEST_FRAME_EXTENTS); nothing where none does.
std::optional<QMargins> announcedFrame(QWidget *window);

}  // namespace lampiro
