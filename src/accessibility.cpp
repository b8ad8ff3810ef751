// The game's accessible interfaces, installed in one place before any widget exists.
#include "accessibility.h"

#include "boardview/boardaccessible.h"
#include "controls/announcement.h"
#include "controls/memo.h"
#include "controls/updownselector.h"
#include "gamewindow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace lampiro {

namespace {

// Qt describes a plain widget as a part of a window even when it is the window itself, and
// has no other way to tell that it is one.
QAccessibleInterface *gameWindowAccessibleFactory(const QString &, QObject *object)
{
    auto *window = qobject_cast<GameWindow *>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

void installAccessibleFactories()
{
    QAccessible::installFactory(gameWindowAccessibleFactory);
    QAccessible::installFactory(selectorEditAccessibleFactory);
    QAccessible::installFactory(memoPageAccessibleFactory);
    QAccessible::installFactory(boardAccessibleFactory);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QAccessible::installFactory(noticeAccessibleFactory);
#endif
}

}  // namespace lampiro
