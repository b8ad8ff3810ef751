// ASCII boards for tests, drawn as the player sees them: one string per row, top row first.
//
// Letters are the catalogue's ("s" black, "0".."4" clue, "x" white, "o" white with a stored
// solution lamp); upper case "X" and "O" are the same white cells with a lamp on them.
#pragma once

#include "logic/board.h"
#include "logic/catalogue.h"
#include "logic/lighting.h"

#include <string>
#include <vector>

namespace lampiro::test {

// A game of the rows' size with cellCode, solutionLamp and lamp set from the letters and
// the light rebuilt.
inline GameState boardFromRows(const std::vector<std::string> &rows)
{
    GameState game;
    game.boardSize = static_cast<int>(rows.size());
    for (int y = 1; y <= game.boardSize; ++y) {
        const std::string &row = rows[static_cast<std::size_t>(y - 1)];
        for (int x = 1; x <= game.boardSize; ++x) {
            const char letter = row.at(static_cast<std::size_t>(x - 1));
            const bool lamp = letter == 'X' || letter == 'O';
            const CellLetter cell = cellFromLetter(lamp ? static_cast<char>(letter - 'A' + 'a') : letter);
            game.cellCode[x][y] = cell.code;
            game.solutionLamp[x][y] = cell.solutionLamp;
            game.lamp[x][y] = lamp ? 1 : 0;
        }
    }
    recomputeLight(game);
    return game;
}

// The board's cells in catalogue letters, rows top to bottom.
inline std::vector<std::string> cellRows(const GameState &game)
{
    std::vector<std::string> rows;
    for (int y = 1; y <= game.boardSize; ++y) {
        std::string row;
        for (int x = 1; x <= game.boardSize; ++x)
            row += letterFromCell(game.cellCode[x][y], game.solutionLamp[x][y]);
        rows.push_back(row);
    }
    return rows;
}

// What the player sees: "L" a lamp, "+" a lit white cell, "." an unlit white cell, black
// cells in their catalogue letters.
inline std::vector<std::string> lightRows(const GameState &game)
{
    std::vector<std::string> rows;
    for (int y = 1; y <= game.boardSize; ++y) {
        std::string row;
        for (int x = 1; x <= game.boardSize; ++x) {
            const auto code = game.cellCode[x][y];
            if (!isWhite(code))
                row += letterFromCell(code, 0);
            else if (game.lamp[x][y] == 1)
                row += 'L';
            else
                row += game.lightCount[x][y] > 0 ? '+' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace lampiro::test
