// The yardstick for the game's memory: a bare window that starts, takes 50 clicks and closes.
#include "clicker.h"
#include "startup/firstpaint.h"
#include "startup/plainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    lampiro::PlainWindow window;
    auto *clicker = new lampiro::Clicker(&window, 50, [](int i) {
        return QPoint(200 + (i * 37) % 14 * 48, 20 + (i * 37) / 14 % 14 * 48);
    });
    new lampiro::WhenFirstShown(&window, [clicker] { clicker->start(); });
    window.show();
    return application.exec();
}
