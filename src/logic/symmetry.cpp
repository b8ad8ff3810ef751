// Transposition, flips and the random choice among the eight symmetries.
#include "symmetry.h"

#include "random.h"

namespace lampiro {

namespace {

// Rewrites every board cell of grid from a full copy, so the visiting order does not matter.
template <typename Source>
void remap(TBoardGrid &grid, TBoardGrid &scratch, int size, Source source)
{
    scratch = grid;
    for (int x = 1; x <= size; ++x) {
        for (int y = 1; y <= size; ++y) {
            const auto [sx, sy] = source(x, y);
            grid[x][y] = scratch[sx][sy];
        }
    }
}

template <typename Source>
void remapBoard(GameState &game, Source source)
{
    remap(game.CellCode, game.Scratch, game.BoardSize, source);
    remap(game.SolutionLamp, game.Scratch, game.BoardSize, source);
}

struct Cell {
    int x;
    int y;
};

}  // namespace

void TransposeBoard(GameState &game)
{
    remapBoard(game, [](int x, int y) { return Cell{y, x}; });
}

void FlipBoardVertical(GameState &game)
{
    const int n = game.BoardSize;
    remapBoard(game, [n](int x, int y) { return Cell{x, n + 1 - y}; });
}

void FlipBoardHorizontal(GameState &game)
{
    const int n = game.BoardSize;
    remapBoard(game, [n](int x, int y) { return Cell{n + 1 - x, y}; });
}

void ApplyRandomSymmetry(GameState &game, RandomSource &random)
{
    if (random.nextReal() < 0.5)
        TransposeBoard(game);
    if (random.nextReal() < 0.5)
        FlipBoardVertical(game);
    if (random.nextReal() < 0.5)
        FlipBoardHorizontal(game);
}

}  // namespace lampiro
