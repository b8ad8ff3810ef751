// The board widget: draws the game's board with the compiled-in pictures of the screen's
// density, repaints after an action only the cells that show something else, and turns a press
// on a cell into cellPressed. While it has the keyboard focus, a frame marks the current cell,
// which the arrow keys move and Space presses. Assistive technology reads it as a table of
// cells (boardaccessible.h). The game's rules stay with whoever listens.
#pragma once

#include "boardview/boardlayout.h"
#include "boardview/boardpainter.h"
#include "logic/board.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <array>
#include <optional>

namespace lampiro {

// The lamp, its white keyed out, and the wood tile compiled into the game, for a screen of
// pixel ratio 1, or 2 for any ratio above 1; their own ratio set to match.
BoardPictures compiledBoardPictures(qreal ratio);

class BoardView : public QWidget {
    Q_OBJECT

public:
    // Shows game, which must outlive the view; the view reads it and never changes it.
    explicit BoardView(const GameState &game, QWidget *parent = nullptr);

    // Shows the game, after an action changed it: has the whole view repainted the first time,
    // the board and the pixels it left when its layout changed, and otherwise only the cells
    // that show something else; then tells of the change (boardResized or cellsChanged).
    void refresh();

    // The whole view composed afresh for the game, in pixels of the view's ratio, as it should
    // show now. Remembers nothing and changes nothing.
    QImage composed() const;

    // The layout of the board as last shown, which a press is hit-tested against; empty
    // before the first board.
    const BoardLayout &shownLayout() const { return shownLayout_; }

    // The pictures loaded for ratio 1 or 2: null until a screen of that ratio first shows the
    // board, so a screen never loads the other ratio's.
    const BoardPictures &loadedPictures(int ratio) const { return pictures_[ratio > 1 ? 1 : 0]; }

    // The board size last shown, 0 before the first board.
    int shownSize() const { return shownSize_; }
    // What board cell (x, y) shows now. Needs 1 <= x, y <= maxBoardSize.
    CellLook look(Cell cell) const;
    // Where a press hits cell in the layout last shown, in the view's pixels.
    QRect cellRect(Cell cell) const;
    // The cell a press at point of the view hits, if any.
    std::optional<Cell> cellAt(QPoint point) const;

    // Presses cell as a click on it does, for assistive technology.
    void press(Cell cell);

    // The cell the keyboard plays on: framed while the view has the focus, and the focused
    // cell for assistive technology. A board that shrinks keeps it on the board.
    Cell currentCell() const { return current_; }
    void setCurrentCell(Cell cell);

signals:
    // A press of the left, right or middle button on a board cell, whatever the modifiers,
    // each of a double click's two included.
    void cellPressed(lampiro::Cell cell);
    // refresh() has shown a board of another size, or the first one: every cell is another.
    void boardResized();
    // refresh() has shown these cells otherwise than before, on a board of the same size.
    void cellsChanged(const QList<lampiro::Cell> &cells);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The board's layout in the view at its present size; empty without a board.
    BoardLayout currentLayout() const;
    const BoardPictures &picturesFor(qreal ratio);
    // The current cell if the view shows its frame now.
    std::optional<Cell> framedCell() const;
    // Tells assistive technology that the current cell has the focus.
    void reportFocusedCell();

    const GameState &game_;
    BoardPictures pictures_[2];
    // What the player sees: the layout, board size and cell looks last refreshed. A paint draws
    // the game as it is, so a cell that looks otherwise than remembered is repainted whole.
    BoardLayout shownLayout_;
    int shownSize_ = 0;
    std::array<std::array<CellLook, gridExtent>, gridExtent> shownLooks_{};
    std::optional<Cell> shownFrame_;
    Cell current_{1, 1};
};

}  // namespace lampiro
