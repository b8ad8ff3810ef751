// Centring a window, frame included, on its screen.
#include "placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace lampiro {

QPoint centredPosition(const QRect &screen, const QSize &window)
{
    // A window 800 wide on a screen 1920 wide gets (1920 - 800) / 2 = 560, added to the screen's
    // own left edge.
    return {screen.left() + std::max(0, (screen.width() - window.width()) / 2),
            screen.top() + std::max(0, (screen.height() - window.height()) / 2)};
}

void centreOnScreen(QWidget *window)
{
    // move() places the frame's corner, hence frameGeometry().
    if (const QScreen *screen = window->screen())
        window->move(centredPosition(screen->geometry(), window->frameGeometry().size()));
}

}  // namespace lampiro
