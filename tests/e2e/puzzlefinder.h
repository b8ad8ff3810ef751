// Which catalogue puzzle, under which symmetry, a board on the screen shows.
#pragma once

#include "logic/board.h"
#include "logic/symmetry.h"
#include "screenboard.h"

#include <string>
#include <vector>

namespace lampiro::e2e {

// One reading of the board: a puzzle of the catalogue as the game would lay it out.
struct PuzzleMatch {
    int number = 0;    // k of the header "[N-k"
    Symmetry symmetry; // as the loader turned it
    GameState game;    // cellCode and solutionLamp as loaded
};

// Every puzzle of the board's size, under each of the eight symmetries, whose black cells,
// clue cells and white cells are where the screen shows them. Needs a board without Unknown
// cells; lit cells and lamps count as white.
std::vector<PuzzleMatch> matchingPuzzles(const std::vector<std::string> &catalogue,
                                         const ScreenBoard &board);

// True when two matches have the same cells and clues, so either solution solves the board.
bool sameCells(const PuzzleMatch &a, const PuzzleMatch &b);

}  // namespace lampiro::e2e
