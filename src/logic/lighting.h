// Putting lamps on and off, and rebuilding the light they cast.
#pragma once

#include "board.h"

namespace lampiro {

// Toggles the lamp at (x, y) under the placement rule: off the board or on a black cell nothing
// happens; a lamp is always taken off; a lamp is put only on a white cell that is not lit.
// Decides with the LightCount of the last RecomputeLight; changes at most Lamp[x][y].
void ToggleLamp(GameState &game, int x, int y);

// Rebuilds all of LightCount from Lamp and CellCode: a lamp lights its own cell and every white
// cell it sees along its row and column, up to the first non-white cell or the board's edge.
// The frame stays 0; nothing else changes.
void RecomputeLight(GameState &game);

}  // namespace lampiro
