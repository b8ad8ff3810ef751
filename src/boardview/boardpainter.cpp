// Board composition: each cell drawn from its look.
#include "boardview/boardpainter.h"

#include "boardview/canvas.h"

#include <QPainter>

#include <algorithm>

namespace lampiro {

namespace {

bool hasBoard(const GameState &game, const BoardLayout &layout)
{
    return game.boardSize >= 1 && game.boardSize <= maxBoardSize && layout.cellSize >= 1;
}

// Cell (x, y) as look says: grid lines and fill, then digit and lamp about its middle.
void drawCell(Canvas &canvas, const BoardLayout &layout, int x, int y, const CellLook &look,
              const QImage &lamp)
{
    const int cell = layout.cellSize;
    canvas.setSolidBrush(look.lit ? boardColors::lit : look.black ? boardColors::black : boardColors::white);
    canvas.setPen(boardColors::grid, 1);
    // Each cell spans cellSize + 1 pixels, so neighbours share their grid line.
    const auto [x1, y1] = cellTopLeft(layout.origin(), cell, x, y);
    canvas.rectangle(x1, y1, x1 + cell + 1, y1 + cell + 1);

    canvas.setHollowBrush();
    const auto [middleX, middleY] = cellMiddle(layout.origin(), cell, x, y);
    if (look.digit >= 0) {
        canvas.setFont(QStringLiteral("Verdana"), layout.digitSize,
                       look.black ? boardColors::white : boardColors::black);
        const QString digit = QString::number(look.digit);
        const QSize extent = canvas.textExtent(digit);
        canvas.textOut(middleX - extent.width() / 2, middleY - extent.height() / 2, digit);
    }
    if (look.lamp)
        canvas.draw(middleX - 20, middleY - 20, lamp);
}

}  // namespace

CellLook cellLook(const GameState &game, int x, int y)
{
    const auto code = game.cellCode[x][y];
    return {
        .black = isBlack(code),
        .lit = game.lightCount[x][y] > 0,
        .digit = isClue(code) ? clueValue(code) : -1,
        .lamp = game.lamp[x][y] == 1,
    };
}

// A cell's digit and lamp stay inside its grid lines at every board size.
static_assert(boardLayout(boardBoxWidth, boardBoxHeight, maxBoardSize).cellSize >= 40,
              "the lamp, 38 x 37 about the cell's centre, would reach past the cell");

QRect cellBounds(const BoardLayout &layout, int x, int y)
{
    const auto [x1, y1] = cellTopLeft(layout.origin(), layout.cellSize, x, y);
    return {x1, y1, layout.cellSize + 1, layout.cellSize + 1};
}

QRect boardArea(const BoardLayout &layout, int n)
{
    if (n < 1 || layout.cellSize < 1)
        return {};
    // The 3-pixel frame reaches two pixels beyond the grid's outer lines.
    const int side = layout.side(n);
    return {layout.left - 2, layout.top - 2, side + 5, side + 5};
}

void composeBoard(QImage &image, const GameState &game, const BoardLayout &layout,
                  const BoardPictures &pictures)
{
    QPainter painter(&image);
    const QSize box = image.deviceIndependentSize().toSize();
    composeBoard(painter, box, QRegion(QRect(QPoint(0, 0), box)), game, layout, pictures);
}

void composeBoard(QPainter &painter, QSize box, const QRegion &area, const GameState &game,
                  const BoardLayout &layout, const BoardPictures &pictures)
{
    // Laid out in logical pixels; on a high-density device the painter scales every rectangle
    // by whole device pixels and draws text and pictures at full resolution.
    Canvas canvas(painter);
    const int n = game.boardSize;
    const bool board = hasBoard(game, layout);

    if (!board || !boardArea(layout, n).contains(area.boundingRect())) {
        // The tile covers every pixel, anchored at the box's (0, 0) (the painter is
        // untransformed). Laid in bands of 32 rows, 64 device rows at ratio 2: Qt spreads a
        // pattern fill of 96 device rows or more over drawing threads, which the game would
        // start for this fill alone.
        const QBrush tile(pictures.tile);
        constexpr int band = 32;
        for (int y = 0; y < box.height(); y += band)
            painter.fillRect(QRect(0, y, box.width(), std::min(band, box.height() - y)), tile);
    }
    if (!board)
        return;

    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (area.intersects(cellBounds(layout, x, y)))
                drawCell(canvas, layout, x, y, cellLook(game, x, y), pictures.lamp);
        }
    }

    canvas.setHollowBrush();
    canvas.setPen(boardColors::frame, 3);
    const int side = layout.side(n);
    canvas.rectangle(layout.left - 1, layout.top - 1, layout.left + side + 2, layout.top + side + 2);
}

}  // namespace lampiro
