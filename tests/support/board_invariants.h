// Consistency checks of a game state that must hold between any two player actions.
// Header-only and free of test frameworks, so the fuzzer can use it as well.
#pragma once

#include "logic/board.h"
#include "logic/lighting.h"

#include <string>

namespace lampiro::test {

// Where the first value outside the board of the given size is not 0 ("" when none is).
inline std::string frameFault(const char *name, const Grid &grid, int size)
{
    for (int x = 0; x < gridExtent; ++x) {
        for (int y = 0; y < gridExtent; ++y) {
            const bool onBoard = x >= 1 && x <= size && y >= 1 && y <= size;
            if (!onBoard && grid[x][y] != 0) {
                return std::string(name) + "[" + std::to_string(x) + "][" + std::to_string(y)
                    + "] = " + std::to_string(grid[x][y]) + " outside the board";
            }
        }
    }
    return {};
}

// Whether every value outside the board of the given size is 0.
inline bool frameIsClear(const Grid &grid, int size)
{
    return frameFault("", grid, size).empty();
}

// The first broken rule of a board between actions, "" when it is consistent: frame 0 in the four
// grids, cell codes in use only, solution lamps and lamps 0 or 1 and only on white cells, and
// lightCount equal to a fresh rebuild from the lamps.
inline std::string boardFault(const GameState &game)
{
    const int size = game.boardSize;
    if (size < 0 || size > maxBoardSize)
        return "boardSize " + std::to_string(size) + " outside the grid";
    const struct {
        const char *name;
        const Grid &grid;
    } grids[] = {{"cellCode", game.cellCode}, {"solutionLamp", game.solutionLamp},
                 {"lamp", game.lamp}, {"lightCount", game.lightCount}};
    for (const auto &g : grids) {
        if (std::string fault = frameFault(g.name, g.grid, size); !fault.empty())
            return fault;
    }
    for (int x = 0; x < gridExtent; ++x) {
        for (int y = 0; y < gridExtent; ++y) {
            const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            const auto code = game.cellCode[x][y];
            if (!(isBlack(code) && code >= 0) && !isWhite(code))
                return "cell code " + std::to_string(code) + " at " + at;
            const auto solution = game.solutionLamp[x][y];
            if (solution != 0 && (solution != 1 || !isWhite(code)))
                return "solutionLamp " + std::to_string(game.solutionLamp[x][y]) + " at " + at
                    + " with cell code " + std::to_string(code);
            const auto lamp = game.lamp[x][y];
            if (lamp != 0 && lamp != 1)
                return "lamp " + std::to_string(lamp) + " at " + at;
            if (lamp == 1 && !isWhite(code))
                return "lamp on the non-white cell " + at;
        }
    }
    GameState fresh;  // the grids only: copying the catalogue on every check would dominate
    fresh.boardSize = size;
    fresh.cellCode = game.cellCode;
    fresh.lamp = game.lamp;
    recomputeLight(fresh);
    if (fresh.lightCount != game.lightCount)
        return "lightCount differs from a fresh rebuild of the lamps";
    return {};
}

}  // namespace lampiro::test
