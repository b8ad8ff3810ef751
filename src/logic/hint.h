// The hint: one step towards the stored solution.
#pragma once

#include "board.h"

#include <optional>

namespace lampiro {

class RandomSource;

// When at least two board cells differ between lamp and solutionLamp, draws cells (x, then y,
// each nextInt(boardSize) + 1) until one differs, copies the stored value there (without the
// placement rule, so two lamps may then light each other) and rebuilds the light. With fewer
// than two differing cells it draws nothing and changes nothing. Returns the corrected cell, or
// none.
std::optional<Cell> giveHint(GameState &game, RandomSource &random);

}  // namespace lampiro
