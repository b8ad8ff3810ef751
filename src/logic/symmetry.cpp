// The board operations of the symmetries and the random choice among them.
#include "symmetry.h"

#include "random.h"

namespace lampiro {

namespace {

// Rewrites every board cell of grid from a full copy, so the visiting order does not matter.
void remap(Grid &grid, int size, Symmetry symmetry)
{
    const Grid old = grid;
    for (int x = 1; x <= size; ++x) {
        for (int y = 1; y <= size; ++y) {
            const Cell source = symmetry.sourceCell(x, y, size);
            grid[x][y] = old[source.x][source.y];
        }
    }
}

}  // namespace

void applySymmetry(GameState &game, Symmetry symmetry)
{
    if (symmetry == Symmetry::identity())
        return;
    remap(game.cellCode, game.boardSize, symmetry);
    remap(game.solutionLamp, game.boardSize, symmetry);
}

void transposeBoard(GameState &game)
{
    applySymmetry(game, Symmetry::transposition());
}

void flipBoardVertical(GameState &game)
{
    applySymmetry(game, Symmetry::verticalFlip());
}

void flipBoardHorizontal(GameState &game)
{
    applySymmetry(game, Symmetry::horizontalFlip());
}

Symmetry drawSymmetry(RandomSource &random)
{
    // Three separate statements: the draws must come in this order.
    const bool transpose = random.nextReal() < 0.5;
    const bool flipVertical = random.nextReal() < 0.5;
    const bool flipHorizontal = random.nextReal() < 0.5;
    return Symmetry(transpose, flipVertical, flipHorizontal);
}

void applyRandomSymmetry(GameState &game, RandomSource &random)
{
    applySymmetry(game, drawSymmetry(random));
}

}  // namespace lampiro
