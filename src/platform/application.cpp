// The application object: an exception escaping an event handler ends in the error box, not the program.
#include "application.h"

#include "messages.h"

namespace lampiro {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Lampiro"));
    setApplicationDisplayName(QStringLiteral("Lampiro"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentError();
    }
    return false;
}

}  // namespace lampiro
