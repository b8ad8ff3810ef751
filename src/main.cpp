// Lampiro: starts the application and its one window.
#include "accessibility.h"
#include "application/application.h"
#include "application/fontwarmup.h"
#include "gamewindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// A launcher's XDG_ACTIVATION_TOKEN reaches a Wayland compositor when the window asks to be
// activated. Qt asks only once the compositor has activated the window by itself, and a
// compositor takes the request only for a window it shows: so the game asks as soon as its
// first frame is up.
class ActivationOnFirstFrame : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (window && event->type() == QEvent::Expose && window->isExposed()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, window, [window] { window->requestActivate(); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    lampiro::FontConfigurationReader fonts;  // needs no application: it starts first
    lampiro::Application application(argc, argv);
    lampiro::installAccessibleFactories();
    fonts.wait();
    lampiro::provideGameFont();
    // Lets desktop shells match the window with its menu entry and icon.
    lampiro::Application::setDesktopFileName(QStringLiteral("lampiro"));
    lampiro::GameWindow window;
    ActivationOnFirstFrame activation;
    if (QGuiApplication::platformName() == QStringLiteral("wayland"))
        application.installEventFilter(&activation);
    window.show();
    return application.exec();
}
