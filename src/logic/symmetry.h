// The eight symmetries of the square, built from a transposition and two flips.
#pragma once

#include "board.h"

namespace lampiro {

class RandomSource;

// Each moves CellCode and SolutionLamp together over the board cells 1 .. BoardSize, using
// Scratch as the copy; the frame, Lamp and LightCount are left alone. Each is its own inverse.

// New (x, y) := old (y, x): mirrored in the main diagonal.
void TransposeBoard(GameState &game);
// New (x, y) := old (x, N + 1 - y): top and bottom exchanged.
void FlipBoardVertical(GameState &game);
// New (x, y) := old (N + 1 - x, y): left and right exchanged.
void FlipBoardHorizontal(GameState &game);

// Three real draws, always all three and in this order; each below 0.5 applies, in turn,
// TransposeBoard, FlipBoardVertical, FlipBoardHorizontal. Each symmetry has probability 1/8.
void ApplyRandomSymmetry(GameState &game, RandomSource &random);

}  // namespace lampiro
