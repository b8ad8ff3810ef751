// Lampiro: starts the application and its one window.
#include "accessibility.h"
#include "application/application.h"
#include "application/fontwarmup.h"
#include "gamewindow.h"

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
    window.show();
    return application.exec();
}
