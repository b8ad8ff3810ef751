// The least a Qt Widgets program does to show a window: the yardstick for the game's start-up.
#include "firstpaint.h"
#include "plainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    lampiro::PlainWindow window;
    new lampiro::WhenFirstShown(&window, lampiro::quitApplication);
    window.show();
    return application.exec();
}
