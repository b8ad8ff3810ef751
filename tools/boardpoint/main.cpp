// lampiro-board-point: where the game's window shows a board cell, for scripts that click it.
#include "boardview/boardlayout.h"
#include "logic/catalogue.h"

#include <cstdio>

int main(int argc, char **argv)
{
    using namespace lampiro;
    int size = 0;
    int x = 0;
    int y = 0;
    if (argc != 4 || !parseWholeNumber(argv[1], size) || !parseWholeNumber(argv[2], x)
        || !parseWholeNumber(argv[3], y) || size < 1 || size > maxBoardSize || x < 1 || x > size
        || y < 1 || y > size) {
        std::fputs("usage: lampiro-board-point SIZE X Y\n"
                   "  Prints the window pixel \"PX PY\" at the middle of cell (X, Y), both from 1,\n"
                   "  of a SIZE x SIZE board as the game first draws it.\n",
                   stderr);
        return 2;
    }
    const BoardLayout layout = boardLayout(boardBoxWidth, boardBoxHeight, size);
    const BoxPoint middle = cellMiddle(layout.origin(), layout.cellSize, x, y);
    std::printf("%d %d\n", boardBoxLeft + middle.x, boardBoxTop + middle.y);
    return 0;
}
