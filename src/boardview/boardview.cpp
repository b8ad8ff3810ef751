// The board widget: what an action repaints and which cell a press hits.
#include "boardview/boardview.h"

#include "resources/compiledpictures.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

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
    current_ = {std::clamp(current_.x, 1, std::max(n, 1)), std::clamp(current_.y, 1, std::max(n, 1))};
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
    // The keyboard's frame is repainted as the cells it leaves and enters.
    const std::optional<Cell> frame = framedCell();
    if (frame != shownFrame_ && !relaid) {
        for (const std::optional<Cell> &cell : {shownFrame_, frame})
            if (cell)
                changedArea += cellBounds(layout, cell->x, cell->y);
    }
    shownFrame_ = frame;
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

void BoardView::setCurrentCell(Cell cell)
{
    if (cell == current_)
        return;
    current_ = cell;
    refresh();
    reportFocusedCell();
}

std::optional<Cell> BoardView::framedCell() const
{
    if (!hasFocus() || game_.boardSize < 1)
        return std::nullopt;
    return current_;
}

void BoardView::reportFocusedCell()
{
    if (!hasFocus() || shownSize_ < 1 || !QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface *cell = table && table->tableInterface()
        ? table->tableInterface()->cellAt(current_.y - 1, current_.x - 1)
        : nullptr;
    if (!cell)
        return;
    QAccessibleEvent focused(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

// Arrows move by a cell and stop at the edge; Home and End go to the row's ends, with Ctrl to
// the board's corners; Space presses the cell as a click does.
void BoardView::keyPressEvent(QKeyEvent *event)
{
    const int n = shownSize_;
    if (n < 1) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool corner = event->modifiers() & Qt::ControlModifier;
    Cell cell = current_;
    switch (event->key()) {
    case Qt::Key_Left: cell.x = std::max(1, cell.x - 1); break;
    case Qt::Key_Right: cell.x = std::min(n, cell.x + 1); break;
    case Qt::Key_Up: cell.y = std::max(1, cell.y - 1); break;
    case Qt::Key_Down: cell.y = std::min(n, cell.y + 1); break;
    case Qt::Key_Home: cell = {1, corner ? 1 : cell.y}; break;
    case Qt::Key_End: cell = {n, corner ? n : cell.y}; break;
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            press(current_);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setCurrentCell(cell);
}

// The focus event Qt sends for the view comes after this; the cell's must come after that.
void BoardView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    refresh();
    QMetaObject::invokeMethod(this, &BoardView::reportFocusedCell, Qt::QueuedConnection);
}

void BoardView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    refresh();
}

void BoardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    composeBoard(painter, size(), event->region(), game_, currentLayout(), picturesFor(devicePixelRatioF()),
                 framedCell());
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
    composeBoard(image, game_, currentLayout(), compiledBoardPictures(ratio), framedCell());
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
