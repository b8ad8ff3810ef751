// Announcements: a message said once to a screen reader, whatever has the focus, such as what
// came of a move on a board that never takes the focus itself.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;

namespace lampiro {

// Has a screen reader say message once, whatever has the focus; source is the widget it is about.
void announce(QObject *source, const QString &message);

// What event has a screen reader say, if it is an announcement.
std::optional<QString> announcedMessage(const QAccessibleEvent *event);

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The notices that carry announcements to assistive technology before Qt 6.8.
QAccessibleInterface *noticeAccessibleFactory(const QString &className, QObject *object);
#endif

}  // namespace lampiro
