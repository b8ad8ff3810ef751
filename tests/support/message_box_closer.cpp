// The one message-box closer of the Qt test layers.
#include "message_box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

namespace lampiro::test {

MessageBoxCloser::MessageBoxCloser(std::function<bool()> probe) : probe_(std::move(probe))
{
    qApp->installEventFilter(this);
}

MessageBoxCloser::~MessageBoxCloser()
{
    qApp->removeEventFilter(this);
}

bool MessageBoxCloser::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (box && event->type() == QEvent::Show) {
        // Queued, so that it runs inside the box's own event loop, as a player's click would.
        QTimer::singleShot(0, box, [this, box] {
            ++count;
            last = {box->windowTitle(),
                    box->text(),
                    box->icon(),
                    static_cast<int>(box->buttons().size()),
                    probe_ ? probe_() : false,
                    !box->button(QMessageBox::Ok)->icon().isNull(),
                    box->frameGeometry(),
                    box->screen() ? box->screen()->geometry() : QRect()};
            if (last.icon != QMessageBox::NoIcon) {
                ++errors;
            } else {
                ++congratulations;
                if (probe_ && !last.probe)
                    ++congratulationsProbeFalse;
            }
            box->button(QMessageBox::Ok)->click();
        });
    }
    return false;
}

}  // namespace lampiro::test
