// The one game state that every rule works on: four board grids and the game variables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lampiro {

// 16 x 16, indexed [x][y]: x counts columns from the left, y rows from the top. The board
// is 1 .. boardSize in both; index 0 and boardSize + 1 .. 15 form a frame that stays 0, so
// the four neighbours of any board cell can be read without a bounds test.
using Grid = std::array<std::array<std::int32_t, 16>, 16>;

inline constexpr int gridExtent = 16;
inline constexpr int maxBoardSize = gridExtent - 2;

// Values of cellCode. A clue is stored as clue + 1 so that 0 stays the plain black cell; every
// code below white is black.
namespace cellCodes {
inline constexpr std::int32_t black = 0;
inline constexpr std::int32_t clue0 = 1;
inline constexpr std::int32_t clue1 = 2;
inline constexpr std::int32_t clue2 = 3;
inline constexpr std::int32_t clue3 = 4;
inline constexpr std::int32_t clue4 = 5;
inline constexpr std::int32_t white = 9;
}  // namespace cellCodes

// White cells take lamps and pass light.
constexpr bool isWhite(std::int32_t code) { return code == cellCodes::white; }
// Clue cells carry a digit 0 .. 4 (code - 1).
constexpr bool isClue(std::int32_t code) { return code >= cellCodes::clue0 && code <= cellCodes::clue4; }
// Black means a plain black cell or a clue, or any other code below the white ones.
constexpr bool isBlack(std::int32_t code) { return code <= cellCodes::clue4; }
// The digit a clue cell shows. Needs isClue(code).
constexpr int clueValue(std::int32_t code) { return code - cellCodes::clue0; }

// A board cell by column x and row y, both from 1.
struct Cell {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Cell, Cell) = default;
};

// The four neighbours of (x, y): left, right, above, below. For a board cell they lie inside
// the grid, frame cells included.
constexpr std::array<Cell, 4> neighbours(int x, int y)
{
    return {{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
}

struct GameState {
    Grid cellCode{};      // what each cell is (cell codes above)
    Grid solutionLamp{};  // 1 where the stored solution has a lamp
    Grid lightCount{};    // > 0 exactly where the cell is lit
    Grid lamp{};          // 1 where the player or a hint put a lamp

    std::int32_t boardSize = 0;         // side of the current board; 0 until the first game
    std::int32_t lastPuzzleNumber = -1;  // number picked last, whatever its size
    std::vector<std::string> catalogue;  // the puzzle catalogue, one line each
};

}  // namespace lampiro
