// Where the board lies in its paint box: shared by the drawing and the mouse hit test.
#pragma once

namespace lampiro {

struct BoardLayout {
    int cellSize = 0;
    int digitSize = 0;  // clue font size in points
    int left = 0;       // pixel of the board's top-left corner
    int top = 0;

    int side(int boardSize) const { return boardSize * cellSize; }
};

// Cells as large as leave at least 60 pixels of the box free in each direction, the board
// centred (integer division truncating toward zero). Needs boardSize >= 1.
constexpr BoardLayout boardLayout(int width, int height, int boardSize)
{
    BoardLayout layout;
    const int byHeight = (height - 60) / boardSize;
    const int byWidth = (width - 60) / boardSize;
    layout.cellSize = byHeight < byWidth ? byHeight : byWidth;
    layout.digitSize = layout.cellSize / 2;
    layout.left = (width - boardSize * layout.cellSize) / 2;
    layout.top = (height - boardSize * layout.cellSize) / 2;
    return layout;
}

}  // namespace lampiro
