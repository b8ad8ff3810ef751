// The board picture composed off-screen and read back pixel by pixel.
#include "boardview/boardlayout.h"
#include "boardview/boardpainter.h"
#include "pictures/transparentcolor.h"
#include "support/ascii_board.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <QImage>

namespace lampiro::test {
namespace {

// A tile whose every pixel tells its own position, and a lamp whose every pixel but the
// white ones is a colour of its own position too.
QImage positionTile()
{
    QImage tile(96, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            tile.setPixel(x, y, qRgb(x * 2, y * 2, 200));
    return tile;
}

QImage testLamp()
{
    QImage lamp(38, 37, QImage::Format_RGB32);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 38; ++x)
            lamp.setPixel(x, y, qRgb(x * 3, y * 3, 40));
    for (const auto &[x, y] : {std::pair{0, 36}, {37, 36}, {10, 10}, {20, 5}})
        lamp.setPixel(x, y, qRgb(255, 255, 255));  // background corner and glass highlights
    return lamp;
}

struct Rendered {
    QImage image;
    BoardLayout layout;
};

Rendered render(const GameState &game)
{
    Rendered result{QImage(boardBoxWidth, boardBoxHeight, QImage::Format_RGB32), {}};
    if (game.boardSize > 0)
        result.layout = boardLayout(boardBoxWidth, boardBoxHeight, game.boardSize);
    composeBoard(result.image, game, result.layout,
                 BoardPictures{withTransparentColorFromBottomLeft(testLamp()), positionTile()});
    return result;
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

GameState whiteBoard(int size)
{
    return boardFromRows(std::vector<std::string>(static_cast<std::size_t>(size),
                                                  std::string(static_cast<std::size_t>(size), 'x')));
}

TEST(BoardRender, LayoutOfEverySizeReadsBackFromThePixels)
{
    struct Case {
        int size, cell, digit, left, top;
        QRect frame;  // the frame rectangle's bounds, right and bottom exclusive
    };
    const Case cases[] = {
        {6, 104, 52, 43, 32, QRect(QPoint(42, 31), QPoint(668, 657))},
        {8, 78, 39, 43, 32, QRect(QPoint(42, 31), QPoint(668, 657))},
        {10, 62, 31, 45, 34, QRect(QPoint(44, 33), QPoint(666, 655))},
        {12, 52, 26, 43, 32, QRect(QPoint(42, 31), QPoint(668, 657))},
        {14, 44, 22, 47, 36, QRect(QPoint(46, 35), QPoint(664, 653))},
    };
    for (const Case &c : cases) {
        const Rendered r = render(whiteBoard(c.size));
        const BoardLayout &l = r.layout;
        EXPECT_EQ(l.cellSize, c.cell) << c.size;
        EXPECT_EQ(l.digitSize, c.digit) << c.size;
        EXPECT_EQ(l.left, c.left) << c.size;
        EXPECT_EQ(l.top, c.top) << c.size;

        // The navy band: 3 pixels on each side of the frame rectangle's outline.
        const int mid = boardBoxHeight / 2 + 1;
        const int side = c.size * c.cell;
        for (int x : {c.frame.left() - 1, c.frame.left(), c.frame.left() + 1, c.frame.right() - 1,
                      c.frame.right(), c.frame.right() + 1})
            EXPECT_EQ(at(r.image, x, mid), boardColors::frame) << c.size << " column " << x;
        for (int x : {c.frame.left() - 2, c.frame.right() + 2})
            EXPECT_NE(at(r.image, x, mid), boardColors::frame) << c.size << " column " << x;
        EXPECT_EQ(c.frame.left(), c.left - 1);
        EXPECT_EQ(c.frame.right(), c.left + side + 1);
        for (int y : {c.frame.top() - 1, c.frame.bottom() + 1})
            EXPECT_EQ(at(r.image, boardBoxWidth / 2, y), boardColors::frame) << c.size << " row " << y;

        // Inner grid lines every cellSize pixels, white cell insides between them.
        for (int k = 1; k < c.size; ++k) {
            const int x = c.left + k * c.cell;
            EXPECT_EQ(at(r.image, x, c.top + c.cell / 2), boardColors::grid) << c.size << " line " << k;
            EXPECT_EQ(at(r.image, x + 1, c.top + c.cell / 2), boardColors::white) << c.size;
            EXPECT_EQ(at(r.image, x - 1, c.top + c.cell / 2), boardColors::white) << c.size;
            const int y = c.top + k * c.cell;
            EXPECT_EQ(at(r.image, c.left + c.cell / 2, y), boardColors::grid) << c.size << " row " << k;
        }
    }
}

TEST(BoardRender, CornerCellAndLampOnTheLargestBoard)
{
    GameState game = whiteBoard(14);
    game.lamp[1][1] = 1;
    recomputeLight(game);
    const QImage image = render(game).image;

    // Cell (1, 1) is (47, 36, 92, 81): its right and lower outline on column 91 and row 80,
    // which cell (2, 1) and cell (1, 2) share.
    EXPECT_EQ(at(image, 91, 60), boardColors::grid);
    EXPECT_EQ(at(image, 60, 80), boardColors::grid);
    EXPECT_EQ(at(image, 90, 60), boardColors::lit);
    EXPECT_EQ(at(image, 92, 60), boardColors::lit);  // (2, 1) is lit by the lamp

    // The lamp covers columns 49 .. 86 and rows 38 .. 74, its white pixels left out.
    const QImage lamp = testLamp();
    EXPECT_EQ(at(image, 49 + 1, 38), lamp.pixelColor(1, 0));
    EXPECT_EQ(at(image, 86, 38), lamp.pixelColor(37, 0));
    EXPECT_EQ(at(image, 49 + 5, 74), lamp.pixelColor(5, 36));
    EXPECT_EQ(at(image, 48, 50), boardColors::lit);
    EXPECT_EQ(at(image, 87, 50), boardColors::lit);
    EXPECT_EQ(at(image, 60, 75), boardColors::lit);
    for (const auto &[x, y] : {std::pair{0, 36}, {37, 36}, {10, 10}, {20, 5}})
        EXPECT_EQ(at(image, 49 + x, 38 + y), boardColors::lit) << "white lamp pixel " << x << "," << y;
}

TEST(BoardRender, TileIsAnchoredAtTheBoxCornerNotAtTheBoard)
{
    const QImage image = render(whiteBoard(10)).image;
    const QImage tile = positionTile();
    for (const auto &[x, y] : {std::pair{0, 0}, {42, 300}, {96, 20}, {668, 5}, {710, 688}, {300, 657},
                               {300, 688}, {200, 0}, {700, 400}})
        EXPECT_EQ(at(image, x, y), tile.pixelColor(x % 96, y % 96)) << x << "," << y;
}

TEST(BoardRender, CluesShowTheirDigitCentredAndPlainBlackShowsNothing)
{
    const Rendered r = render(boardFromRows({
        "0s4xxx",
        "xxxxxx",
        "xxxxxx",
        "xxxxxx",
        "xxxxxx",
        "xxxxxx",
    }));
    const int cell = r.layout.cellSize;
    // White digit pixels inside each cell, and their box's centre.
    auto glyph = [&](int column) {
        const int x1 = r.layout.left + (column - 1) * cell;
        QRect box;
        for (int y = r.layout.top + 1; y < r.layout.top + cell; ++y)
            for (int x = x1 + 1; x < x1 + cell; ++x)
                if (at(r.image, x, y) != boardColors::black)
                    box |= QRect(x - x1, y - r.layout.top, 1, 1);
        return box;
    };
    const QRect zero = glyph(1);
    const QRect plain = glyph(2);
    const QRect four = glyph(3);
    EXPECT_TRUE(plain.isNull()) << "a black cell without clue shows no digit";
    for (const QRect &digit : {zero, four}) {
        ASSERT_FALSE(digit.isNull());
        EXPECT_GT(digit.height(), cell / 4);
        EXPECT_NEAR(digit.center().x(), cell / 2, cell / 8);
        EXPECT_NEAR(digit.center().y(), cell / 2, cell / 8);
    }
    EXPECT_NE(zero, four);
    EXPECT_EQ(at(r.image, r.layout.left + 4 * cell + cell / 2, r.layout.top + cell / 2), boardColors::white)
        << "white cells carry no text";
}

TEST(BoardRender, LitCellsArePaleYellowAndUnlitOnesWhite)
{
    const Rendered r = render(boardFromRows({
        "Xxsx",
        "xxxx",
        "sxxx",
        "xxxx",
    }));
    auto centre = [&](int x, int y) {
        return at(r.image, r.layout.left + (x - 1) * r.layout.cellSize + 3,
                  r.layout.top + (y - 1) * r.layout.cellSize + 3);
    };
    EXPECT_EQ(centre(2, 1), boardColors::lit);
    EXPECT_EQ(centre(1, 2), boardColors::lit);
    EXPECT_EQ(centre(4, 1), boardColors::white);  // behind the black cell
    EXPECT_EQ(centre(1, 4), boardColors::white);
    EXPECT_EQ(centre(2, 2), boardColors::white);
    EXPECT_EQ(centre(3, 1), boardColors::black);
}

TEST(BoardRender, DenseScreensGetTheSameLayoutDrawnAtFullResolution)
{
    GameState game = boardFromRows({
        "X3xx",
        "xxxx",
        "xxsx",
        "xxxx",
    });
    const BoardLayout layout = boardLayout(boardBoxWidth, boardBoxHeight, 4);
    const Rendered single = render(game);

    QImage sharpTile = positionTile().scaled(192, 192);  // nearest: each tile pixel a 2 x 2 block
    sharpTile.setDevicePixelRatio(2);
    QImage sharpLamp(76, 74, QImage::Format_RGB32);
    sharpLamp.fill(qRgb(10, 200, 30));
    sharpLamp.setPixel(0, 73, qRgb(255, 255, 255));
    sharpLamp.setPixel(1, 1, qRgb(200, 10, 30));
    sharpLamp.setDevicePixelRatio(2);
    QImage dense(2 * boardBoxWidth, 2 * boardBoxHeight, QImage::Format_RGB32);
    dense.setDevicePixelRatio(2);
    composeBoard(dense, game, layout,
                 BoardPictures{withTransparentColorFromBottomLeft(sharpLamp), sharpTile});

    // Rectangles land on whole device pixels: away from the digit and the lamp the dense
    // picture is the single one with every pixel doubled.
    const QRect digitCell(layout.left + layout.cellSize, layout.top, layout.cellSize, layout.cellSize);
    const QRect lampCell(layout.left, layout.top, layout.cellSize, layout.cellSize);
    int differing = 0;
    for (int y = 0; y < boardBoxHeight; y += 3) {
        for (int x = 0; x < boardBoxWidth; x += 3) {
            if (digitCell.contains(x, y) || lampCell.contains(x, y))
                continue;
            const QRgb expected = single.image.pixel(x, y);
            differing += dense.pixel(2 * x, 2 * y) != expected || dense.pixel(2 * x + 1, 2 * y + 1) != expected;
        }
    }
    EXPECT_EQ(differing, 0);

    // The lamp comes from its sharp picture, still at cell centre - 20 in logical pixels.
    const QPoint lampAt(2 * (layout.left + layout.cellSize / 2 - 20), 2 * (layout.top + layout.cellSize / 2 - 20));
    EXPECT_EQ(dense.pixelColor(lampAt + QPoint(1, 1)), QColor(200, 10, 30));
    EXPECT_EQ(dense.pixelColor(lampAt + QPoint(2, 2)), QColor(10, 200, 30));
    EXPECT_EQ(dense.pixelColor(lampAt + QPoint(0, 73)), boardColors::lit);

    // The digit is drawn from the font at twice the size, not doubled: some 2 x 2 block of
    // it is not of one colour.
    bool finerThanDoubled = false;
    for (int y = 2 * digitCell.top(); y < 2 * digitCell.bottom() && !finerThanDoubled; y += 2)
        for (int x = 2 * digitCell.left(); x < 2 * digitCell.right() && !finerThanDoubled; x += 2)
            finerThanDoubled = dense.pixel(x, y) != dense.pixel(x + 1, y) || dense.pixel(x, y) != dense.pixel(x, y + 1);
    EXPECT_TRUE(finerThanDoubled);
}

TEST(BoardRender, WithoutABoardOnlyTheBackgroundIsDrawn)
{
    const QImage image = render(GameState{}).image;
    const QImage tile = positionTile();
    for (int y = 0; y < boardBoxHeight; ++y)
        for (int x = 0; x < boardBoxWidth; ++x)
            ASSERT_EQ(at(image, x, y), tile.pixelColor(x % 96, y % 96)) << x << "," << y;
}

// The hit test answers with the cell the painter drew under the pixel: both ends of every
// cell, and nothing just outside the board.
TEST(BoardGeometry, PixelsOfADrawnCellHitThatCell)
{
    for (const int n : {6, 8, 10, 12, 14}) {
        const BoardLayout layout = boardLayout(boardBoxWidth, boardBoxHeight, n);
        const int cell = layout.cellSize;
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                const BoxPoint corner = cellTopLeft(layout.origin(), cell, x, y);
                EXPECT_EQ(cellAtPoint(layout.origin(), n, cell, corner.x, corner.y), (Cell{x, y})) << n;
                EXPECT_EQ(cellAtPoint(layout.origin(), n, cell, corner.x + cell - 1, corner.y + cell - 1),
                          (Cell{x, y})) << n;
            }
        }
        const int side = layout.side(n);
        for (const auto &[px, py] : {std::pair{layout.left - 1, layout.top}, {layout.left, layout.top - 1},
                                     {layout.left + side, layout.top}, {layout.left, layout.top + side}})
            EXPECT_FALSE(cellAtPoint(layout.origin(), n, cell, px, py)) << n << ": " << px << "," << py;
    }
    EXPECT_FALSE(cellAtPoint({0, 0}, 0, 44, 10, 10)) << "before the first game";
}

}  // namespace
}  // namespace lampiro::test
