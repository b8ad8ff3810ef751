// A single puzzle for the catalogue tools: reading and writing its cell lines, the symmetries of
// the square, and checking a lamp layout against the rules.
#pragma once

#include "logic/board.h"
#include "logic/symmetry.h"

#include <optional>
#include <string>
#include <vector>

namespace lampiro::tools {

// A puzzle is a GameState with boardSize, cellCode and solutionLamp set; lamp and lightCount are
// free for checks. Cell line k (1-based) is board column x = k, its character i is row y = i.
using Puzzle = GameState;

// True when every line has exactly lines.size() characters and each is a catalogue letter
// ("s", "0".."4", "x", "o"), and the size is 1 .. 14.
bool cellLinesAreWellFormed(const std::vector<std::string> &lines);

// The puzzle that the cell lines describe. Needs cellLinesAreWellFormed(lines).
Puzzle puzzleFromCellLines(const std::vector<std::string> &lines);

// The puzzle drawn as the player sees it, one string per row from the top. Needs square rows
// of catalogue letters.
Puzzle puzzleFromRows(const std::vector<std::string> &rows);

// The puzzle's cell lines in catalogue letters, "o" where solutionLamp is 1.
std::vector<std::string> cellLinesFromPuzzle(const Puzzle &puzzle);

// The puzzle's cells, turned by the symmetry as the game would turn them, as a key that
// ignores the stored solution ("x" for every white cell).
std::string cellKey(const Puzzle &puzzle, Symmetry symmetry);

// The smallest cellKey over the eight symmetries: equal exactly for puzzles that are equal
// under some symmetry of the square.
std::string canonicalKey(const Puzzle &puzzle);

// Bit s (1 .. 7) set when the black cells, clues ignored, are unchanged by the symmetry of
// index s.
int blackCellSymmetries(const Puzzle &puzzle);

// True when bit symmetry.index() of blackCellSymmetries' answer is set.
constexpr bool hasSymmetry(int symmetries, Symmetry symmetry)
{
    return (symmetries & (1 << symmetry.index())) != 0;
}

// What the lamps on the given grid break: nothing when every white cell is lit, every clue
// has its number of lamps around it and no lamp lights another. Each entry is one sentence
// naming a cell as (x, y). Lamps off white cells are reported too.
std::vector<std::string> ruleFaults(const Puzzle &puzzle, const Grid &lamps);

}  // namespace lampiro::tools
