// Board composition: each cell drawn from its look.
#include "boardview/boardpainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace lampiro {

namespace {

bool hasBoard(const GameState &game, const BoardLayout &layout)
{
    return game.boardSize >= 1 && game.boardSize <= maxBoardSize && layout.cellSize >= 1;
}

// A box over the pixels of rect: an outline of pen's width centred on its outermost ring, and
// inside that ring fill, if any. QPainter's own wide pens straddle the path by half pixels and
// shape their corners; the grid and the frame need whole-pixel bands, exact at every corner.
void drawBox(QPainter &painter, const QRect &rect, const QColor &pen, int width, const QColor *fill)
{
    if (fill && rect.width() > 2 && rect.height() > 2)
        painter.fillRect(rect.adjusted(1, 1, -1, -1), *fill);
    const QRect outer = rect.adjusted(-(width / 2), -(width / 2), width / 2, width / 2);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), pen);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), pen);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), pen);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), pen);
}

// Cell (x, y) as look says: grid lines and fill, then digit and lamp about its middle. The
// clue's font is set on painter, and its metrics made, with the first digit drawn.
void drawCell(QPainter &painter, const BoardLayout &layout, int x, int y, const CellLook &look,
              const QImage &lamp, std::optional<QFontMetrics> &clue)
{
    const int cell = layout.cellSize;
    const QColor &fill = look.lit ? boardColors::lit : look.black ? boardColors::black : boardColors::white;
    // Each cell spans cellSize + 1 pixels, so neighbours share their grid line.
    drawBox(painter, cellBounds(layout, x, y), boardColors::grid, 1, &fill);

    const auto [middleX, middleY] = cellMiddle(layout.origin(), cell, x, y);
    if (look.digit >= 0) {
        if (!clue) {
            const QFont font = clueFont(layout.digitSize);
            painter.setFont(font);
            clue.emplace(font);
        }
        const QString digit = QString::number(look.digit);
        const int width = clue->horizontalAdvance(digit);
        const int height = clue->ascent() + clue->descent();
        painter.setPen(look.black ? boardColors::white : boardColors::black);
        painter.drawText(QPoint(middleX - width / 2, middleY - height / 2 + clue->ascent()), digit);
    }
    if (look.lamp)
        painter.drawImage(QPoint(middleX - 20, middleY - 20), lamp);
}

// The keyboard's frame: three pixels dark, then one light, inside the grid lines and one pixel
// of the cell's own colour, so that it stands out on white, lit and black cells alike.
void drawCursor(QPainter &painter, const BoardLayout &layout, Cell cell)
{
    QRect ring = cellBounds(layout, cell.x, cell.y).adjusted(2, 2, -2, -2);
    for (const QColor &color : {boardColors::cursorOutside, boardColors::cursorOutside, boardColors::cursorOutside,
                                boardColors::cursorInside}) {
        drawBox(painter, ring, color, 1, nullptr);
        ring.adjust(1, 1, -1, -1);
    }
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

QFont clueFont(int points)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize((points * 96 + 36) / 72);
    // Glyph by glyph, as a plain text-out draws: no kerning pairs, no ligatures. Qt then leaves
    // HarfBuzz out, which would load the font's layout tables for this font alone; scripts that
    // cannot do without shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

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
                  const BoardPictures &pictures, std::optional<Cell> framed)
{
    QPainter painter(&image);
    const QSize box = image.deviceIndependentSize().toSize();
    composeBoard(painter, box, QRegion(QRect(QPoint(0, 0), box)), game, layout, pictures, framed);
}

void composeBoard(QPainter &painter, QSize box, const QRegion &area, const GameState &game,
                  const BoardLayout &layout, const BoardPictures &pictures, std::optional<Cell> framed)
{
    // Laid out in logical pixels; on a high-density device the painter scales every rectangle
    // by whole device pixels and draws text and pictures at full resolution. Without
    // antialiasing every edge of a rectangle lands on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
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

    std::optional<QFontMetrics> clue;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (area.intersects(cellBounds(layout, x, y)))
                drawCell(painter, layout, x, y, cellLook(game, x, y), pictures.lamp, clue);
        }
    }
    if (framed && framed->x >= 1 && framed->y >= 1 && framed->x <= n && framed->y <= n
        && area.intersects(cellBounds(layout, framed->x, framed->y)))
        drawCursor(painter, layout, *framed);

    const int side = layout.side(n);
    drawBox(painter, QRect(layout.left - 1, layout.top - 1, side + 3, side + 3), boardColors::frame, 3, nullptr);
}

}  // namespace lampiro
