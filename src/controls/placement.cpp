// Centring a window, frame included, on its screen.
#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace lampiro {

QPoint centredPosition(const QRect &screen, const QSize &window)
{
    return {screen.left() + std::max(0, (screen.width() - window.width()) / 2),
            screen.top() + std::max(0, (screen.height() - window.height()) / 2)};
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // Before the first mapping Qt knows no frame and places the client area where it is moved
    // to; so with a frame announced, the client area is placed inside the centred frame.
    if (window->frameGeometry().size() == window->size()) {
        if (const auto frame = announcedFrame(window)) {
            const QPoint corner = centredPosition(screen->geometry(), window->size().grownBy(*frame));
            window->setGeometry(QRect(corner + QPoint(frame->left(), frame->top()), window->size()));
            return;
        }
    }
    window->move(centredPosition(screen->geometry(), window->frameGeometry().size()));
}

}  // namespace lampiro
