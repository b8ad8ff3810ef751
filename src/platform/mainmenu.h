// The window's main menu.
#pragma once

#include <QObject>

class QAction;
class QString;

namespace lampiro {

// The window's commands, as its main menu holds them. The game's only item is invisible and
// reached by its key alone, so no menu bar is ever shown: the menu owns its items and draws
// nothing, and the game pays for none of Qt's menu widgets.
class MainMenu : public QObject {
public:
    using QObject::QObject;

    // A new item, owned by the menu.
    QAction *addItem(const QString &caption);
};

}  // namespace lampiro
