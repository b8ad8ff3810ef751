// A short game for the memory figure: start as main() does, 50 clicks on board cells, close.
#include "boardlayout.h"
#include "clicker.h"
#include "platform/application.h"
#include "platform/paintbox.h"
#include "startup/firstpaint.h"
#include "ulampiro.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    lampiro::Application application(argc, argv);
    lampiro::Tflampiro flampiro;
    auto *clicker = new lampiro::Clicker(flampiro.pb1, 50, [&flampiro](int i) {
        // The middles of cells in a fixed scatter over the whole board.
        const auto &game = flampiro.game();
        const int n = game.BoardSize;
        const int cell = game.CellSize;
        const lampiro::BoxPoint origin = lampiro::boardOrigin(flampiro.pb1->width(), flampiro.pb1->height(), n, cell);
        const int k = (i * 37) % (n * n);
        const lampiro::BoxPoint corner = lampiro::cellTopLeft(origin, cell, k % n + 1, k / n + 1);
        return QPoint(corner.x + cell / 2, corner.y + cell / 2);
    });
    new lampiro::WhenFirstShown(flampiro.pb1, [clicker] { clicker->start(); });
    flampiro.show();
    const int result = application.exec();
    if (qEnvironmentVariableIsSet("LAMPIRO_BENCH_VERBOSE")) {
        int lamps = 0;
        for (const auto &column : flampiro.game().Lamp)
            for (const int lamp : column)
                lamps += lamp;
        std::fprintf(stderr, "board %d x %d, lamps at the end: %d\n", flampiro.game().BoardSize,
                     flampiro.game().BoardSize, lamps);
    }
    return result;
}
