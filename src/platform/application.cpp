// The application object.
#include "application.h"

#include "messages.h"

#include <exception>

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
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unbekannter Fehler."));
    }
    return false;
}

}  // namespace lampiro
