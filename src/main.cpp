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
// activated. Qt 6.4 asks only once the compositor has activated the window by itself, and a
// compositor takes the request only for a window it shows: so the game asks as soon as its
// first frame is up. Qt 6.8 would hand the token over as the window is made, before it shows,
// where sway 1.10 takes it only to pick a workspace and then forgets it; so the token is kept
// out of Qt's reach from the start and given back for that request.
class ActivationOnFirstFrame : public QObject {
public:
    ActivationOnFirstFrame() : token_(qgetenv("XDG_ACTIVATION_TOKEN")) { qunsetenv("XDG_ACTIVATION_TOKEN"); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (window && event->type() == QEvent::Expose && window->isExposed()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, window, [window, token = token_] {
                if (!token.isEmpty())
                    qputenv("XDG_ACTIVATION_TOKEN", token);
                window->requestActivate();
            });
        }
        return false;
    }

private:
    QByteArray token_;
};

}  // namespace

int main(int argc, char *argv[])
{
    // Takes the launcher's token out of the environment before Qt could read it, and before the
    // font reader's thread starts: a change to the environment races with any thread reading it.
    ActivationOnFirstFrame activation;
    lampiro::FontConfigurationReader fonts;  // needs no application: it starts before it
    lampiro::Application application(argc, argv);
    lampiro::installAccessibleFactories();
    fonts.wait();
    lampiro::provideGameFont();
    // Lets desktop shells match the window with its menu entry and icon.
    lampiro::Application::setDesktopFileName(QStringLiteral("lampiro"));
    lampiro::GameWindow window;
    if (QGuiApplication::platformName() == QStringLiteral("wayland"))
        application.installEventFilter(&activation);
    window.show();
    return application.exec();
}
