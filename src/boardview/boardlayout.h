// Where the board lies: the window's size and its split into control panel and board view,
// the cell size, the board's origin, a cell's top-left and middle pixels and the cell under a
// pixel. The window, the drawing, the mouse hit test, the tests, the benchmarks and the scripts
// (through lampiro-board-point) all place the board through these.
#pragma once

#include "logic/board.h"

#include <optional>

namespace lampiro {

// The window's inside, in pixels: the control panel down its left side, the board view
// beside it to the right edge.
inline constexpr int windowWidth = 904;
inline constexpr int windowHeight = 689;
inline constexpr int controlPanelWidth = 193;

// The board view in the window, in pixels.
inline constexpr int boardBoxLeft = controlPanelWidth;
inline constexpr int boardBoxTop = 0;
inline constexpr int boardBoxWidth = windowWidth - controlPanelWidth;
inline constexpr int boardBoxHeight = windowHeight;

// A pixel of the board view, from its top-left corner.
struct BoxPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(BoxPoint, BoxPoint) = default;
};

// The board's top-left pixel: boardSize cells of cellSize centred in a width x height box,
// integer division truncating toward zero.
constexpr BoxPoint boardOrigin(int width, int height, int boardSize, int cellSize)
{
    return {(width - boardSize * cellSize) / 2, (height - boardSize * cellSize) / 2};
}

// The top-left pixel of board cell (x, y), each cell cellSize from the next; a cell's grid
// lines span cellSize + 1 pixels, so neighbours share one.
constexpr BoxPoint cellTopLeft(BoxPoint origin, int cellSize, int x, int y)
{
    return {origin.x + (x - 1) * cellSize, origin.y + (y - 1) * cellSize};
}

// The middle pixel of board cell (x, y), where the lamp and the digit are centred and where
// a press surely hits the cell.
constexpr BoxPoint cellMiddle(BoxPoint origin, int cellSize, int x, int y)
{
    const BoxPoint corner = cellTopLeft(origin, cellSize, x, y);
    return {corner.x + cellSize / 2, corner.y + cellSize / 2};
}

// The board cell under pixel (px, py), or none off the board (or before the first game,
// when boardSize or cellSize is 0).
constexpr std::optional<Cell> cellAtPoint(BoxPoint origin, int boardSize, int cellSize, int px,
                                          int py)
{
    const int side = boardSize * cellSize;
    const int dx = px - origin.x;
    const int dy = py - origin.y;
    if (side <= 0 || dx < 0 || dx >= side || dy < 0 || dy >= side)
        return std::nullopt;
    return Cell{dx / cellSize + 1, dy / cellSize + 1};
}

struct BoardLayout {
    int cellSize = 0;
    int digitSize = 0;  // clue font size in points
    int left = 0;       // pixel of the board's top-left corner
    int top = 0;

    int side(int boardSize) const { return boardSize * cellSize; }
    constexpr BoxPoint origin() const { return {left, top}; }
    friend constexpr bool operator==(const BoardLayout &, const BoardLayout &) = default;
};

// Cells as large as leave at least 60 pixels of the box free in each direction, the board
// centred. Needs boardSize >= 1.
constexpr BoardLayout boardLayout(int width, int height, int boardSize)
{
    BoardLayout layout;
    const int byHeight = (height - 60) / boardSize;
    const int byWidth = (width - 60) / boardSize;
    layout.cellSize = byHeight < byWidth ? byHeight : byWidth;
    layout.digitSize = layout.cellSize / 2;
    const BoxPoint origin = boardOrigin(width, height, boardSize, layout.cellSize);
    layout.left = origin.x;
    layout.top = origin.y;
    return layout;
}

}  // namespace lampiro
