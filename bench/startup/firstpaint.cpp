// Acting on the first shown paint: an event filter that waits for a paint on an exposed window.
#include "firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace lampiro {

WhenFirstShown::WhenFirstShown(QWidget *target, std::function<void()> then)
    : QObject(target), target_(target), then_(std::move(then))
{
    target->installEventFilter(this);
}

bool WhenFirstShown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target_ && event->type() == QEvent::Paint && !done_) {
        const QWindow *window = target_->window()->windowHandle();
        if (window && window->isExposed()) {
            done_ = true;
            // Queued: runs once this paint and the flush of its backing store are over.
            QMetaObject::invokeMethod(this, then_, Qt::QueuedConnection);
        } else {
            ++hiddenPaints_;
        }
    }
    return false;
}

void quitApplication()
{
    QCoreApplication::quit();
}

}  // namespace lampiro
