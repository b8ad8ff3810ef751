// The board as the window's paint box shows it: laid out in the box, composed with the
// compiled-in pictures of the screen's density, and remembered cell by cell as last composed,
// so that an action composes only the cells that show something else.
#pragma once

#include "boardview/boardlayout.h"
#include "boardview/boardpainter.h"
#include "logic/board.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <array>
#include <optional>

class QPainter;
class QWidget;

namespace lampiro {

// The lamp, its white keyed out, and the wood tile compiled into the game, for a screen of
// pixel ratio 1, or 2 for any ratio above 1; their own ratio set to match.
BoardPictures compiledBoardPictures(qreal ratio);

class BoardView {
public:
    // Shows the board in box, which must outlive the view and hand its paint events to paint().
    explicit BoardView(QWidget *box);

    // Has the box show game at once, after an action changed it: repaints the whole box the
    // first time, the board and the pixels it left when its layout changed, and otherwise the
    // cells that show something else, composing only those. Records CellSize and DigitSize in
    // game, as every drawing of the board does.
    void show(GameState &game);

    // Composes area of the box, as its paint event asks, and remembers what each cell composed
    // in full shows; records CellSize and DigitSize as show() does. Only the box's paint event
    // calls it: nothing else records what the box shows.
    void paint(QPainter &painter, const QRegion &area, GameState &game);

    // The whole box composed afresh for game, in pixels of the box's ratio, as the box should
    // show it now. Remembers nothing and changes nothing.
    QImage composed(const GameState &game) const;

    // The pictures loaded for ratio 1 or 2: null until a screen of that ratio first shows the
    // board, so a screen never loads the other ratio's.
    const BoardPictures &loadedPictures(int ratio) const { return pictures_[ratio > 1 ? 1 : 0]; }

private:
    // Lays the board of game out in the box and records the cell and digit size in game's
    // CellSize and DigitSize, as every drawing of the board does. Without a board (BoardSize
    // 0) the layout is empty and game is left alone.
    BoardLayout layOut(GameState &game) const;
    const BoardPictures &picturesFor(qreal ratio);
    QRegion changedCells(const GameState &game, const BoardLayout &layout) const;
    void remember(const GameState &game, const BoardLayout &layout, const QRegion &whole,
                  const QRegion &extra);

    QWidget *box_;
    BoardPictures pictures_[2];
    // The layout and board size of the last composition; what the cells showed is only
    // remembered under them.
    BoardLayout drawnLayout_;
    int drawnSize_ = 0;
    // What each cell showed when it was last composed in full; none for a cell composed only
    // in part with something else, so the next action composes it again.
    std::array<std::array<std::optional<CellLook>, gridExtent>, gridExtent> drawnCells_{};
    // While show() repaints the changed cells: those cells, and the rectangle repainted.
    struct {
        QRegion cells;
        QRect within;
    } onlyCells_;
};

}  // namespace lampiro
