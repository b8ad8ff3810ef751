// The window's main menu.
#include "mainmenu.h"

#include <QAction>

namespace lampiro {

QAction *MainMenu::addItem(const QString &caption)
{
    return new QAction(caption, this);
}

}  // namespace lampiro
