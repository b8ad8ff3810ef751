// The application object: an exception escaping an event handler ends in the error box, not the program.
#include "application.h"

#include "controls/messages.h"

#include <QLibraryInfo>

namespace lampiro {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Lampiro"));
    setApplicationDisplayName(QStringLiteral("Lampiro"));
    useQtTranslations(QLocale());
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

bool Application::useQtTranslations(const QLocale &locale)
{
    removeTranslator(&qtTexts_);
    const bool found = qtTexts_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (found)
        installTranslator(&qtTexts_);
    return found;
}

}  // namespace lampiro
