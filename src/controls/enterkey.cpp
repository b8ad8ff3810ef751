// The window's Enter command: an application-wide event filter that sees the key before any control.
#include "enterkey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace lampiro {

EnterKeyCommand::EnterKeyCommand(QWidget *window)
    : QObject(window), window_(window), action_(new QAction(this))
{
    action_->setVisible(false);
    qApp->installEventFilter(this);
}

EnterKeyCommand::~EnterKeyCommand()
{
    qApp->removeEventFilter(this);
}

bool EnterKeyCommand::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // The keypad's Enter carries KeypadModifier: only these three make it another key.
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != window_ || QApplication::activeModalWidget())
        return false;
    if (type == QEvent::ShortcutOverride) {
        event->accept();  // claim the key, so it arrives as a key press here
        return true;
    }
    // An invisible action reports itself disabled, yet its command stays available.
    action_->trigger();
    return true;
}

}  // namespace lampiro
