// Board composition.
#include "boardpainter.h"

#include "platform/canvas.h"

namespace lampiro {

void composeBoard(QImage &image, const GameState &game, const BoardLayout &layout,
                  const BoardPictures &pictures)
{
    // Laid out in logical pixels; on a high-density image the painter scales every rectangle
    // by whole device pixels and draws text and pictures at full resolution.
    const QSize box = image.deviceIndependentSize().toSize();
    const int width = box.width();
    const int height = box.height();
    Canvas canvas(image);

    // The outline lies outside the image: the tile covers every pixel.
    canvas.setPatternBrush(pictures.tile);
    canvas.setPen(boardColors::black, 1);
    canvas.rectangle(-1, -1, width + 1, height + 1);

    const int n = game.BoardSize;
    if (n < 1 || n > maxBoardSize || layout.cellSize < 1)
        return;

    const QString face = QStringLiteral("Verdana");
    const int cell = layout.cellSize;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const auto code = game.CellCode[x][y];
            const bool black = isBlack(code);
            QColor fill = black ? boardColors::black : boardColors::white;
            if (game.LightCount[x][y] > 0)
                fill = boardColors::lit;
            canvas.setSolidBrush(fill);
            canvas.setPen(boardColors::grid, 1);
            canvas.setFont(face, layout.digitSize, black ? boardColors::white : boardColors::black);

            // Each cell spans cellSize + 1 pixels, so neighbours share their grid line.
            const auto [x1, y1] = cellTopLeft(layout.origin(), cell, x, y);
            canvas.rectangle(x1, y1, x1 + cell + 1, y1 + cell + 1);

            canvas.setHollowBrush();
            if (isClue(code)) {
                const QString digit = QString::number(clueValue(code));
                const QSize extent = canvas.textExtent(digit);
                canvas.textOut(x1 + cell / 2 - extent.width() / 2, y1 + cell / 2 - extent.height() / 2,
                               digit);
            }
            if (game.Lamp[x][y] == 1)
                canvas.draw(x1 + cell / 2 - 20, y1 + cell / 2 - 20, pictures.lamp);
        }
    }

    canvas.setHollowBrush();
    canvas.setPen(boardColors::frame, 3);
    const int side = layout.side(n);
    canvas.rectangle(layout.left - 1, layout.top - 1, layout.left + side + 2, layout.top + side + 2);
}

}  // namespace lampiro
