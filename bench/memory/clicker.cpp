// The clicking driver: one synthetic press and release per timer turn, closing any message box first.
#include "clicker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace lampiro {

Clicker::Clicker(QWidget *target, int count, std::function<QPoint(int)> where)
    : QObject(target), target_(target), count_(count), where_(std::move(where))
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &Clicker::clickOnce);
}

void Clicker::start()
{
    timer_.start();
}

void Clicker::clickOnce()
{
    // A board solved by chance opens the congratulation; answer it as a player would.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->close();
        return;
    }
    if (done_ == count_) {
        timer_.stop();
        target_->window()->close();
        return;
    }
    const QPointF local = where_(done_);
    const QPointF global = target_->mapToGlobal(local);
    const Qt::MouseButton button = done_ % 3 == 2 ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target_, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target_, &release);
    ++done_;
}

}  // namespace lampiro
