// The board view: what an action repaints, and what the box showed when last composed.
#include "boardview/boardview.h"

#include "resources/compiledpictures.h"

#include <QPainter>
#include <QScopeGuard>
#include <QWidget>

namespace lampiro {

namespace {

// The layout of game's board in a box of the given size; empty without a board.
BoardLayout layoutIn(QSize box, const GameState &game)
{
    return game.BoardSize >= 1 ? boardLayout(box.width(), box.height(), game.BoardSize) : BoardLayout{};
}

}  // namespace

BoardPictures compiledBoardPictures(qreal ratio)
{
    const bool dense = ratio > 1.0;
    BoardPictures pictures{compiledPicture(dense ? Picture::LampAt2x : Picture::Lamp),
                           compiledPicture(dense ? Picture::WoodAt2x : Picture::Wood)};
    pictures.lamp.setDevicePixelRatio(dense ? 2 : 1);
    pictures.tile.setDevicePixelRatio(dense ? 2 : 1);
    return pictures;
}

BoardView::BoardView(QWidget *box) : box_(box) {}

BoardLayout BoardView::layOut(GameState &game) const
{
    const BoardLayout layout = layoutIn(box_->size(), game);
    if (game.BoardSize >= 1) {
        game.CellSize = layout.cellSize;
        game.DigitSize = layout.digitSize;
    }
    return layout;
}

// One drawing path: show() has the box repainted at once, and its paint event composes the
// board straight into the window's backing store, which is itself an off-screen image that Qt
// copies to the screen in one piece. Every action thus composes once, and so does every
// repaint the platform asks for. Only the board's pixels (and those it left, when its layout
// changed) are repainted, and of a board that kept its layout only the cells that show
// something else now: the backing store keeps the rest, and the wood background from the
// paint that first covered it. Measured against copying a kept picture of the box (see the
// README), this spares the copy, and the picture's 2 MB (8 MB at ratio 2) beside the backing
// store.
void BoardView::show(GameState &game)
{
    const BoardLayout layout = layOut(game);
    const int n = game.BoardSize;
    const QRect board = boardArea(layout, n);
    const QRect drawn = boardArea(drawnLayout_, drawnSize_);
    if (board.isNull() || layout != drawnLayout_ || n != drawnSize_) {
        // Sizes 6, 8 and 12 cover the same pixels with cells of other sizes: what a cell showed
        // under another layout says nothing about its pixels now.
        box_->repaint(drawn.isNull() ? box_->rect() : board | drawn);
    } else if (const QRegion changed = changedCells(game, layout); !changed.isEmpty()) {
        // Qt clips a complex region span by span, which costs more than the cells it spares;
        // so the repaint covers the changed cells' bounding rectangle, and the paint event
        // composes only the changed cells in it: the others are in the backing store already.
        onlyCells_ = {changed, changed.boundingRect()};
        const auto done = qScopeGuard([this] { onlyCells_ = {}; });
        box_->repaint(onlyCells_.within);
    }
}

QRegion BoardView::changedCells(const GameState &game, const BoardLayout &layout) const
{
    QRegion changed;
    for (int x = 1; x <= game.BoardSize; ++x)
        for (int y = 1; y <= game.BoardSize; ++y)
            if (drawnCells_[x][y] != cellLook(game, x, y))
                changed += cellBounds(layout, x, y);
    return changed;
}

void BoardView::paint(QPainter &painter, const QRegion &area, GameState &game)
{
    const BoardLayout layout = layOut(game);
    // Anything else the platform asks for in the same paint is composed in full.
    const bool onlyChanged = !onlyCells_.within.isNull();
    const QRegion extra = onlyChanged ? area - onlyCells_.within : area;
    const QRegion composedArea = onlyChanged ? extra + onlyCells_.cells : area;
    composeBoard(painter, box_->size(), composedArea, game, layout, picturesFor(box_->devicePixelRatioF()));
    remember(game, layout, onlyChanged ? onlyCells_.cells : QRegion(), extra);
}

void BoardView::remember(const GameState &game, const BoardLayout &layout, const QRegion &whole,
                         const QRegion &extra)
{
    if (layout != drawnLayout_ || game.BoardSize != drawnSize_) {
        drawnCells_ = {};
        drawnLayout_ = layout;
        drawnSize_ = game.BoardSize;
    }
    for (int x = 1; x <= game.BoardSize; ++x) {
        for (int y = 1; y <= game.BoardSize; ++y) {
            const QRect cell = cellBounds(layout, x, y);
            // A changed cell is composed in full; a cell of extra only if extra covers it.
            bool inFull = whole.contains(cell.center());
            if (!inFull) {
                if (!extra.intersects(cell))
                    continue;
                inFull = extra.rectCount() == 1 ? extra.boundingRect().contains(cell)
                                                : (QRegion(cell) - extra).isEmpty();
            }
            // A cell composed in part keeps what it showed, or is composed again next time.
            const CellLook now = cellLook(game, x, y);
            if (inFull)
                drawnCells_[x][y] = now;
            else if (drawnCells_[x][y] != now)
                drawnCells_[x][y].reset();
        }
    }
}

QImage BoardView::composed(const GameState &game) const
{
    const qreal ratio = box_->devicePixelRatioF();
    QImage image(box_->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    composeBoard(image, game, layoutIn(box_->size(), game), compiledBoardPictures(ratio));
    return image;
}

const BoardPictures &BoardView::picturesFor(qreal ratio)
{
    BoardPictures &pictures = pictures_[ratio > 1.0 ? 1 : 0];
    if (pictures.lamp.isNull())
        pictures = compiledBoardPictures(ratio);
    return pictures;
}

}  // namespace lampiro
