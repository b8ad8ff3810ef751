// Judging a board by the puzzle's rules.
#pragma once

#include "board.h"

namespace lampiro {

// True when every white cell is lit and every clue cell has exactly its clue in lamps among its
// four neighbours (frame cells count as no lamp). Does not compare with the stored solution and
// does not test whether lamps light each other. Needs lightCount to match lamp; changes nothing.
bool isSolved(const GameState &game);

}  // namespace lampiro
