// The eight symmetries of the square as one named value, the board operations that apply them,
// and the random choice among them that every new game makes.
#pragma once

#include "board.h"

#include <array>

namespace lampiro {

class RandomSource;

// One symmetry of the square as the three steps a new game may take, in the order it takes
// them: transpose, then flip top and bottom, then flip left and right. Its index (0 .. 7) has
// bit 0 for the transposition, bit 1 for the vertical flip and bit 2 for the horizontal one;
// the identity is 0, the half turn both flips.
class Symmetry {
public:
    static constexpr int count = 8;

    constexpr Symmetry() = default;
    // Needs 0 <= index < count.
    constexpr explicit Symmetry(int index) : index_(index) {}
    constexpr Symmetry(bool transpose, bool flipVertical, bool flipHorizontal)
        : index_((transpose ? 1 : 0) | (flipVertical ? 2 : 0) | (flipHorizontal ? 4 : 0))
    {
    }

    static constexpr Symmetry identity() { return Symmetry(0); }
    static constexpr Symmetry transposition() { return Symmetry(true, false, false); }
    static constexpr Symmetry verticalFlip() { return Symmetry(false, true, false); }
    static constexpr Symmetry horizontalFlip() { return Symmetry(false, false, true); }
    static constexpr Symmetry halfTurn() { return Symmetry(false, true, true); }
    static constexpr Symmetry antiDiagonal() { return Symmetry(true, true, true); }
    // The two quarter turns: transposition with one flip.
    static constexpr Symmetry quarterTurnA() { return Symmetry(true, true, false); }
    static constexpr Symmetry quarterTurnB() { return Symmetry(true, false, true); }

    constexpr int index() const { return index_; }
    constexpr bool transposes() const { return (index_ & 1) != 0; }
    constexpr bool flipsVertically() const { return (index_ & 2) != 0; }
    constexpr bool flipsHorizontally() const { return (index_ & 4) != 0; }

    // The cell of the old board that the new board shows at (x, y) once the steps are taken
    // in order; on a board of side n, for 1 <= x, y <= n.
    constexpr Cell sourceCell(int x, int y, int n) const
    {
        // The last step is undone first.
        if (flipsHorizontally())
            x = n + 1 - x;
        if (flipsVertically())
            y = n + 1 - y;
        if (transposes())
            return {y, x};
        return {x, y};
    }

    friend constexpr bool operator==(Symmetry, Symmetry) = default;

private:
    int index_ = 0;
};

// All eight, the identity first, in index order.
constexpr std::array<Symmetry, Symmetry::count> allSymmetries()
{
    std::array<Symmetry, Symmetry::count> all{};
    for (int i = 0; i < Symmetry::count; ++i)
        all[static_cast<std::size_t>(i)] = Symmetry(i);
    return all;
}

// Each moves cellCode and solutionLamp together over the board cells 1 .. boardSize; the frame,
// lamp and lightCount are left alone.

// Applies the symmetry's steps in order: new (x, y) := old symmetry.sourceCell(x, y, N).
void applySymmetry(GameState &game, Symmetry symmetry);

// New (x, y) := old (y, x): mirrored in the main diagonal. Its own inverse.
void transposeBoard(GameState &game);
// New (x, y) := old (x, N + 1 - y): top and bottom exchanged. Its own inverse.
void flipBoardVertical(GameState &game);
// New (x, y) := old (N + 1 - x, y): left and right exchanged. Its own inverse.
void flipBoardHorizontal(GameState &game);

// Three real draws, always all three and in this order; each below 0.5 takes the step of
// that turn: the transposition, the vertical flip, the horizontal flip. Each of the eight
// symmetries has probability 1/8.
Symmetry drawSymmetry(RandomSource &random);

// Applies drawSymmetry's choice to the board.
void applyRandomSymmetry(GameState &game, RandomSource &random);

}  // namespace lampiro
