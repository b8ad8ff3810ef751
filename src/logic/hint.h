// The hint: one step towards the stored solution.
#pragma once

#include "board.h"

namespace lampiro {

class RandomSource;

// When at least two board cells differ between Lamp and SolutionLamp, draws cells (x, then y,
// each nextInt(BoardSize) + 1) until one differs, copies the stored value there (without the
// placement rule, so two lamps may then light each other) and rebuilds the light. With fewer
// than two differing cells it draws nothing and changes nothing.
void GiveHint(GameState &game, RandomSource &random);

}  // namespace lampiro
