// Composes the picture of the board: wood background, cells, clue digits, light, lamps, frame.
#pragma once

#include "boardview/boardlayout.h"
#include "logic/board.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <optional>

class QPainter;

namespace lampiro {

// The board's colours.
namespace boardColors {
inline const QColor white{255, 255, 255};
inline const QColor black{0, 0, 0};
inline const QColor lit{255, 255, 176};
inline const QColor grid{128, 128, 128};
inline const QColor frame{0, 0, 128};
// The keyboard's cell: a dark red apart from the board's frame, strong on white and lit cells,
// and a white ring inside it for black ones.
inline const QColor cursorOutside{192, 0, 0};
inline const QColor cursorInside{255, 255, 255};
}  // namespace boardColors

// Pictures at the image's device pixel ratio (their own ratio set to match), so that they
// keep their logical size: the lamp 38 x 37, the tile 96 x 96.
struct BoardPictures {
    QImage lamp;  // drawn with its transparent pixels left out
    QImage tile;  // the wood background, repeated from the image's top-left corner
};

// What a cell shows: everything its pixels depend on but the layout and the pictures. A cell
// is composed from its look alone, and the board view remembers the looks it composed, so a
// change to what a cell shows reaches both at once.
struct CellLook {
    bool black = false;  // black, any digit white; else white, any digit black
    bool lit = false;    // pale yellow, whether black or white
    int digit = -1;      // the clue's digit, or -1 for none
    bool lamp = false;
    friend bool operator==(const CellLook &, const CellLook &) = default;
};

// The look of board cell (x, y) of game. Needs 1 <= x, y <= maxBoardSize.
CellLook cellLook(const GameState &game, int x, int y);

// Draws the whole board of game into image, whose logical size is the board view's, laid out
// by layout. With no board loaded (boardSize 0) only the background is drawn.
void composeBoard(QImage &image, const GameState &game, const BoardLayout &layout,
                  const BoardPictures &pictures, std::optional<Cell> framed = std::nullopt);

// The same with painter over a box of the given logical size, where only the pixels in
// area need drawing: the background is left out when the board covers all of area, and so is
// every cell whose bounds lie outside area. A framed cell gets the keyboard's frame inside its
// grid lines.
void composeBoard(QPainter &painter, QSize box, const QRegion &area, const GameState &game,
                  const BoardLayout &layout, const BoardPictures &pictures,
                  std::optional<Cell> framed = std::nullopt);

// The clue digits' font, Verdana of the given size in points at 96 dots per inch whatever the
// screen's, so that a board looks the same on every screen of one pixel ratio.
QFont clueFont(int points);

// Every pixel that drawing cell (x, y) touches: its grid lines (shared with its neighbours),
// its fill, its digit and its lamp.
QRect cellBounds(const BoardLayout &layout, int x, int y);

// The pixels the board of n cells a side covers, its frame included; empty for no board.
QRect boardArea(const BoardLayout &layout, int n);

}  // namespace lampiro
