// The board widget: what an action repaints and which cell a press hits.
#include "boardview/boardview.h"

#include "resources/compiledpictures.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace lampiro {

namespace {

// The layout of game's board in a view of the given size; empty without a board.
BoardLayout layoutIn(QSize view, const GameState &game)
{
    return game.boardSize >= 1 ? boardLayout(view.width(), view.height(), game.boardSize) : BoardLayout{};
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

BoardView::BoardView(const GameState &game, QWidget *parent) : QWidget(parent), game_(game)
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // every paint covers all it is asked to
}

BoardLayout BoardView::currentLayout() const
{
    return layoutIn(size(), game_);
}

// One drawing path: refresh() asks for a repaint of what changed, and the paint event composes
// it straight into the window's backing store, which is itself an off-screen image that Qt
// copies to the screen in one piece. Every action thus composes once, and so does every
// repaint the platform asks for. Only the board's pixels (and those it left, when its layout
// changed) are repainted, and of a board that kept its layout only the cells that show
// something else now: the backing store keeps the rest, and the wood background from the
// paint that first covered it. Measured against copying a kept picture of the view (see
// bench/README.md), this spares the copy, and the picture's 2 MB (8 MB at ratio 2) beside the
// backing store.
void BoardView::refresh()
{
    const BoardLayout layout = currentLayout();
    const int n = game_.boardSize;
    const bool resized = n != shownSize_;
    const bool relaid = resized || layout != shownLayout_;
    QRegion changedArea;
    QList<Cell> changed;
    for (int y = 1; y <= n; ++y) {
        for (int x = 1; x <= n; ++x) {
            const CellLook now = cellLook(game_, x, y);
            if (shownLooks_[x][y] == now && !resized)
                continue;
            shownLooks_[x][y] = now;
            if (!resized)
                changed.append(Cell{x, y});
            if (!relaid)
                changedArea += cellBounds(layout, x, y);
        }
    }
    const QRect board = boardArea(layout, n);
    const QRect shown = boardArea(shownLayout_, shownSize_);
    shownLayout_ = layout;
    shownSize_ = n;
    // Sizes 6, 8 and 12 cover the same pixels with cells of other sizes: what a cell showed
    // under another layout says nothing about its pixels now.
    if (board.isNull() || relaid)
        update(shown.isNull() ? rect() : board | shown);
    else if (!changedArea.isEmpty())
        update(changedArea);
    if (resized)
        emit boardResized();
    else if (!changed.isEmpty())
        emit cellsChanged(changed);
}

CellLook BoardView::look(Cell cell) const
{
    return cellLook(game_, cell.x, cell.y);
}

QRect BoardView::cellRect(Cell cell) const
{
    const auto [left, top] = cellTopLeft(shownLayout_.origin(), shownLayout_.cellSize, cell.x, cell.y);
    return QRect(left, top, shownLayout_.cellSize, shownLayout_.cellSize);
}

std::optional<Cell> BoardView::cellAt(QPoint point) const
{
    return cellAtPoint(shownLayout_.origin(), shownSize_, shownLayout_.cellSize, point.x(), point.y());
}

void BoardView::press(Cell cell)
{
    emit cellPressed(cell);
}

void BoardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    composeBoard(painter, size(), event->region(), game_, currentLayout(), picturesFor(devicePixelRatioF()));
}

// Qt repaints a resized view whole; the cells' layout follows it.
void BoardView::resizeEvent(QResizeEvent *)
{
    refresh();
}

void BoardView::mousePressEvent(QMouseEvent *event)
{
    // The board knows the three main buttons; a mouse's side buttons (back, forward) are none.
    constexpr Qt::MouseButtons boardButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    if (!(event->button() & boardButtons))
        return;
    if (const auto cell = cellAt(event->position().toPoint()))
        press(*cell);
}

void BoardView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The platform delivers a double click's second press as this event alone.
    mousePressEvent(event);
}

QImage BoardView::composed() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    composeBoard(image, game_, currentLayout(), compiledBoardPictures(ratio));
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
