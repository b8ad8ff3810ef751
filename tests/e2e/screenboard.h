// The board as a player sees it: its geometry and cells read back from a screenshot.
#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace lampiro::e2e {

// Where the board area sits in the window's client area, and its size, in the window's own
// (logical) pixels; on a screen at a pixel ratio of 2 each covers 2 x 2 of the screen's.
inline constexpr int boardAreaLeft = 193;
inline constexpr int boardAreaWidth = 711;
inline constexpr int boardAreaHeight = 689;

// A board's position in the board area, in logical board-area pixels.
struct BoardGeometry {
    int size = 0;      // cells per side
    int cellSize = 0;  // distance between neighbouring grid lines
    int left = 0;      // column of the grid's left line (the frame's innermost navy column)
    int top = 0;       // row of the grid's top line
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;  // outermost navy pixels

    bool operator==(const BoardGeometry &) const = default;
};

// Finds the navy frame and the grid lines in a board-area image (711 x 689 times ratio); nullopt
// when they do not form a regular square grid, or at ratio 2 a line is not drawn sharp: each
// logical pixel of it exactly ratio x ratio screen pixels.
std::optional<BoardGeometry> measureBoard(const QImage &boardArea, int ratio = 1);

// What one cell shows, with the letter used in the ASCII form of a board.
enum class Cell : char {
    White = 'x',    // white, not lit
    Lit = '+',      // pale yellow, no lamp picture
    Lamp = 'o',     // pale yellow with the lamp picture
    Black = 's',    // black without digit
    Clue = 'n',     // black with a white digit
    Unknown = '?',  // none of these
};

// A board read from the screen; cells are indexed like the game's grids, 1-based [x][y].
struct ScreenBoard {
    BoardGeometry geometry;
    std::vector<Cell> cells;  // column-major, x outer

    // The cell at column x and row y, both 1 .. size.
    Cell at(int x, int y) const;
    // A line with the geometry, then one text line per row, top to bottom, in the letters above.
    std::string ascii() const;
    // How many cells show the given kind.
    int count(Cell kind) const;
};

// Classifies every cell of a board-area image whose geometry is known.
ScreenBoard readCells(const QImage &boardArea, const BoardGeometry &geometry, int ratio = 1);

// Cuts the board area out of a screenshot of the window's client area.
QImage boardAreaOf(const QImage &windowShot, int ratio = 1);

}  // namespace lampiro::e2e
