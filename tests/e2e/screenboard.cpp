// Reading the board back from screen pixels by colour alone.
#include "screenboard.h"

#include <algorithm>

namespace lampiro::e2e {

namespace {

const QRgb navy = qRgb(0, 0, 128);
const QRgb gray = qRgb(128, 128, 128);
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb paleYellow = qRgb(255, 255, 176);

QRgb pixelAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

// The first and last pixel of the first run of navy met going from `from` in steps of `step`.
std::optional<std::pair<int, int>> navyRun(const QImage &image, int from, int step, bool across,
                                          int fixed)
{
    const int limit = across ? image.width() : image.height();
    auto isNavy = [&](int i) {
        return pixelAt(image, across ? i : fixed, across ? fixed : i) == navy;
    };
    int i = from;
    while (i >= 0 && i < limit && !isNavy(i))
        i += step;
    if (i < 0 || i >= limit)
        return std::nullopt;
    const int first = i;
    while (i >= 0 && i < limit && isNavy(i))
        i += step;
    return std::pair{std::min(first, i - step), std::max(first, i - step)};
}

// Logical positions of the gray lines strictly between `from` and `to` (screen pixels) along a
// row (across) or column; nullopt where one is not exactly ratio pixels wide on a multiple of it.
std::optional<std::vector<int>> grayLines(const QImage &image, int from, int to, bool across, int fixed,
                                          int ratio)
{
    std::vector<int> lines;
    for (int i = from + 1; i < to; ++i) {
        if (pixelAt(image, across ? i : fixed, across ? fixed : i) != gray)
            continue;
        int end = i;
        while (end + 1 < to && pixelAt(image, across ? end + 1 : fixed, across ? fixed : end + 1) == gray)
            ++end;
        if (i % ratio != 0 || end - i + 1 != ratio)
            return std::nullopt;
        lines.push_back(i / ratio);
        i = end;
    }
    return lines;
}

// The cell side if `lines` are the inner grid lines of an evenly divided span, else 0.
int evenCellSize(int start, int end, const std::vector<int> &lines)
{
    const int count = static_cast<int>(lines.size()) + 1;
    const int side = end - start;
    if (side % count != 0)
        return 0;
    const int cell = side / count;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] != start + static_cast<int>(k + 1) * cell)
            return 0;
    }
    return cell;
}

}  // namespace

std::optional<BoardGeometry> measureBoard(const QImage &boardArea, int ratio)
{
    if (boardArea.width() != boardAreaWidth * ratio || boardArea.height() != boardAreaHeight * ratio)
        return std::nullopt;
    const int midRow = boardAreaHeight / 2 * ratio;
    const int midColumn = boardAreaWidth / 2 * ratio;
    const auto left = navyRun(boardArea, 0, +1, true, midRow);
    const auto right = navyRun(boardArea, boardArea.width() - 1, -1, true, midRow);
    const auto top = navyRun(boardArea, 0, +1, false, midColumn);
    const auto bottom = navyRun(boardArea, boardArea.height() - 1, -1, false, midColumn);
    if (!left || !right || !top || !bottom)
        return std::nullopt;
    // The frame is a 3-pixel band whose inner edge covers the grid's outer line.
    for (const auto &band : {*left, *right, *top, *bottom}) {
        if (band.first % ratio != 0 || band.second - band.first + 1 != 3 * ratio)
            return std::nullopt;
    }
    BoardGeometry g;
    g.frameLeft = left->first / ratio;
    g.frameRight = right->second / ratio;
    g.frameTop = top->first / ratio;
    g.frameBottom = bottom->second / ratio;
    g.left = left->second / ratio;
    g.top = top->second / ratio;
    const int gridRight = right->first / ratio;
    const int gridBottom = bottom->first / ratio;
    // One pixel inside the first row and column: clear of digits and lamp pictures.
    const auto columns = grayLines(boardArea, left->second, right->first, true, (g.top + 1) * ratio, ratio);
    const auto rows = grayLines(boardArea, top->second, bottom->first, false, (g.left + 1) * ratio, ratio);
    if (!columns || !rows)
        return std::nullopt;
    const int cellAcross = evenCellSize(g.left, gridRight, *columns);
    const int cellDown = evenCellSize(g.top, gridBottom, *rows);
    if (cellAcross == 0 || cellAcross != cellDown || columns->size() != rows->size())
        return std::nullopt;
    g.cellSize = cellAcross;
    g.size = static_cast<int>(columns->size()) + 1;
    return g;
}

Cell ScreenBoard::at(int x, int y) const
{
    return cells[static_cast<std::size_t>((x - 1) * geometry.size + (y - 1))];
}

std::string ScreenBoard::ascii() const
{
    // The geometry first: two boards of the same cells can still differ in where they stand.
    const BoardGeometry &g = geometry;
    std::string text = std::to_string(g.size) + " x " + std::to_string(g.size) + ", cells of "
        + std::to_string(g.cellSize) + " from (" + std::to_string(g.left) + ", " + std::to_string(g.top)
        + "), frame " + std::to_string(g.frameLeft) + ".." + std::to_string(g.frameRight) + " x "
        + std::to_string(g.frameTop) + ".." + std::to_string(g.frameBottom) + '\n';
    for (int y = 1; y <= geometry.size; ++y) {
        for (int x = 1; x <= geometry.size; ++x)
            text += static_cast<char>(at(x, y));
        text += '\n';
    }
    return text;
}

int ScreenBoard::count(Cell kind) const
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), kind));
}

ScreenBoard readCells(const QImage &boardArea, const BoardGeometry &geometry, int ratio)
{
    ScreenBoard board{geometry, {}};
    const int side = geometry.cellSize * ratio;
    for (int x = 1; x <= geometry.size; ++x) {
        for (int y = 1; y <= geometry.size; ++y) {
            const int x1 = (geometry.left + (x - 1) * geometry.cellSize) * ratio;
            const int y1 = (geometry.top + (y - 1) * geometry.cellSize) * ratio;
            // The inner corners lie outside both the digit and the lamp picture.
            const QRgb fill = pixelAt(boardArea, x1 + ratio, y1 + ratio);
            int others = 0;
            for (int py = y1 + ratio; py < y1 + side; ++py) {
                for (int px = x1 + ratio; px < x1 + side; ++px)
                    others += pixelAt(boardArea, px, py) != fill;
            }
            Cell cell = Cell::Unknown;
            if (pixelAt(boardArea, x1 + side - 1, y1 + side - 1) != fill)
                cell = Cell::Unknown;
            else if (fill == white)
                cell = others == 0 ? Cell::White : Cell::Unknown;
            else if (fill == black)
                cell = others == 0 ? Cell::Black : Cell::Clue;
            else if (fill == paleYellow)
                cell = others == 0 ? Cell::Lit : (others > 100 * ratio * ratio ? Cell::Lamp : Cell::Unknown);
            board.cells.push_back(cell);
        }
    }
    return board;
}

QImage boardAreaOf(const QImage &windowShot, int ratio)
{
    return windowShot.copy(boardAreaLeft * ratio, 0, boardAreaWidth * ratio, boardAreaHeight * ratio);
}

}  // namespace lampiro::e2e
