// lampiro-board-point: where the game's window shows its board and a board cell, for scripts
// that click them.
#include "boardview/boardlayout.h"
#include "logic/catalogue.h"

#include <cstdio>
#include <string_view>

// Turns a board size and a cell counted from 1 into a window pixel, using the same boardLayout and
// cellMiddle for the geometry and adding the board box's offset; --box prints that box instead,
// and bad arguments print the usage on stderr and exit 2.
int main(int argc, char **argv)
{
    using namespace lampiro;
    if (argc == 2 && std::string_view(argv[1]) == "--box") {
        std::printf("%d %d %d %d\n", boardBoxLeft, boardBoxTop, boardBoxWidth, boardBoxHeight);
        return 0;
    }
    int size = 0;
    int x = 0;
    int y = 0;
    // The tests run left to right and stop at the first failure, so argv is read only once argc is
    // 4, and x and y are compared with size only after it has parsed.
    if (argc != 4 || !parseWholeNumber(argv[1], size) || !parseWholeNumber(argv[2], x)
        || !parseWholeNumber(argv[3], y) || size < 1 || size > maxBoardSize || x < 1 || x > size
        || y < 1 || y > size) {
        std::fputs("usage: lampiro-board-point SIZE X Y\n"
                   "       lampiro-board-point --box\n"
                   "  Prints the window pixel \"PX PY\" at the middle of cell (X, Y), both from 1,\n"
                   "  of a SIZE x SIZE board as the game first draws it; or, with --box, the board\n"
                   "  view's place in the window as \"LEFT TOP WIDTH HEIGHT\".\n",
                   stderr);
        return 2;
    }
    const BoardLayout layout = boardLayout(boardBoxWidth, boardBoxHeight, size);
    const BoxPoint middle = cellMiddle(layout.origin(), layout.cellSize, x, y);
    std::printf("%d %d\n", boardBoxLeft + middle.x, boardBoxTop + middle.y);
    return 0;
}
