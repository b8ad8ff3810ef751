// The up-down size selector: two arrow buttons stepping a number within limits into an edit.
#include "updownselector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace lampiro {

UpDownSelector::UpDownSelector(QWidget *parent) : QWidget(parent)
{
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);  // not a tab stop; the edit keeps the keys
        button->setAutoRepeat(true);
        button->setIconSize(QSize(7, 7));
    }
    // A press steps at once and every auto-repeat steps again; the release adds nothing.
    connect(up_, &QToolButton::pressed, this, [this] { arrowPressed(up_, +1); });
    connect(down_, &QToolButton::pressed, this, [this] { arrowPressed(down_, -1); });
    setFocusPolicy(Qt::NoFocus);
}

void UpDownSelector::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void UpDownSelector::setIncrement(int increment)
{
    increment_ = increment;
}

void UpDownSelector::setPosition(int value)
{
    position_ = std::clamp(value, minimum_, maximum_);
    showPosition();
}

void UpDownSelector::setAssociate(QLineEdit *edit)
{
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_)
        associate_->installEventFilter(this);
    showPosition();
}

void UpDownSelector::step(int direction)
{
    const long long next = static_cast<long long>(position_) + direction * increment_;
    if (next < minimum_ || next > maximum_)
        return;  // no wrapping: the edit's text stays, so no change is announced
    position_ = static_cast<int>(next);
    showPosition();
}

void UpDownSelector::arrowPressed(QToolButton *arrow, int direction)
{
    // A step that opened a modal box (an error) must not repeat under it: the box takes the
    // release, so the arrow would go on stepping while held down for good.
    if (QApplication::activeModalWidget()) {
        arrow->setDown(false);
        return;
    }
    step(direction);
}

bool UpDownSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == associate_) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                step(key->key() == Qt::Key_Up ? +1 : -1);
                return true;
            }
        } else if (event->type() == QEvent::Wheel) {
            return true;  // the wheel never changes the size: it would end the game in play
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownSelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDownSelector::showPosition()
{
    if (associate_)
        associate_->setText(QString::number(position_));
}

}  // namespace lampiro
