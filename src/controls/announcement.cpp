// Announcements: Qt's own from 6.8 on, and before that notices that a screen reader speaks when
// they start showing.
#include "controls/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace lampiro {

// Qt 6.8 brought announcement events, which a reader speaks whatever has the focus. Qt 6.4's
// AT-SPI bridge passes on no event that carries a message; but Orca speaks an object of role
// notification when it starts showing, so the message is shown as one, drawn nowhere.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(QObject *source, const QString &message)
{
    QAccessibleAnnouncementEvent event(source, message);
    QAccessible::updateAccessibility(&event);
}

std::optional<QString> announcedMessage(const QAccessibleEvent *event)
{
    if (const auto *announcement = dynamic_cast<const QAccessibleAnnouncementEvent *>(event))
        return announcement->message();
    return std::nullopt;
}

#else

namespace {

// A message for assistive technology: no size, no focus, no mouse, so no player sees or
// meets it. Once said it stops showing, so that a reader who walks the window later meets no
// spent news; it goes on answering with its message for a reader that comes to it late.
class Notice : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget *window) : QWidget(window)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();  // shown by say() alone, never along with the window
        spent_.setSingleShot(true);
        spent_.setInterval(spentAfterMs);
        connect(&spent_, &QTimer::timeout, this, &QWidget::hide);
    }

    void say(const QString &message, quint64 serial)
    {
        hide();
        message_ = message;
        serial_ = serial;
        show();
        spent_.start();
    }
    const QString &message() const { return message_; }
    quint64 serial() const { return serial_; }

private:
    // Long after a reader came to the showing: one still waiting to be read when the notice
    // hides may be dropped as outdated.
    static constexpr int spentAfterMs = 2000;

    QString message_;
    quint64 serial_ = 0;
    QTimer spent_;
};

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(Notice *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const Notice *>(widget())->message() : QString();
    }
};

// A reader asks for a notice's name only when it comes to the event, by which time the next
// message may be out (presses come faster than a reader): each message has a notice of its own,
// the least recently used of a few.
Notice *freeNotice(QWidget *window)
{
    constexpr qsizetype noticeCount = 3;
    const QList<Notice *> notices = window->findChildren<Notice *>(Qt::FindDirectChildrenOnly);
    if (notices.size() < noticeCount)
        return new Notice(window);
    return *std::min_element(notices.begin(), notices.end(),
                             [](const Notice *a, const Notice *b) { return a->serial() < b->serial(); });
}

}  // namespace

QAccessibleInterface *noticeAccessibleFactory(const QString &, QObject *object)
{
    auto *notice = qobject_cast<Notice *>(object);
    return notice ? new NoticeAccessible(notice) : nullptr;
}

void announce(QObject *source, const QString &message)
{
    static quint64 serial = 0;
    auto *widget = qobject_cast<QWidget *>(source);
    // No reader hears a window that is not shown, and a notice shown with it later would tell
    // old news.
    if (!QAccessible::isActive() || !widget || !widget->window()->isVisible())
        return;
    freeNotice(widget->window())->say(message, ++serial);
}

std::optional<QString> announcedMessage(const QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ObjectShow)
        if (const auto *notice = qobject_cast<const Notice *>(event->object()))
            return notice->message();
    return std::nullopt;
}

#endif

}  // namespace lampiro

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "announcement.moc"
#endif
