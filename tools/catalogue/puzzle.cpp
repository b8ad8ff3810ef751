// Cell lines, symmetries and the rule check of one puzzle.
#include "puzzle.h"

#include "logic/catalogue.h"
#include "logic/lighting.h"
#include "logic/symmetry.h"

#include <algorithm>
#include <string_view>

namespace lampiro::tools {

namespace {

constexpr std::string_view cellLetters = "s01234xo";

std::string cellName(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The cell that symmetry s shows at (x, y). Each symmetry of the square is its own inverse or
// the inverse of another one, so the eight keys cover the eight symmetries either way.
std::pair<int, int> sourceCell(int x, int y, int n, int symmetry)
{
    if (symmetry & 1)
        std::swap(x, y);
    if (symmetry & 2)
        y = n + 1 - y;
    if (symmetry & 4)
        x = n + 1 - x;
    return {x, y};
}

}  // namespace

bool cellLinesAreWellFormed(const std::vector<std::string> &lines)
{
    const std::size_t n = lines.size();
    if (n < 1 || n > static_cast<std::size_t>(maxBoardSize))
        return false;
    return std::all_of(lines.begin(), lines.end(), [n](const std::string &line) {
        return line.size() == n && line.find_first_not_of(cellLetters) == std::string::npos;
    });
}

Puzzle puzzleFromCellLines(const std::vector<std::string> &lines)
{
    Puzzle puzzle;
    puzzle.BoardSize = static_cast<int>(lines.size());
    for (int x = 1; x <= puzzle.BoardSize; ++x) {
        for (int y = 1; y <= puzzle.BoardSize; ++y) {
            const CellLetter cell = cellFromLetter(lines[static_cast<std::size_t>(x - 1)]
                                                        [static_cast<std::size_t>(y - 1)]);
            puzzle.CellCode[x][y] = cell.code;
            puzzle.SolutionLamp[x][y] = cell.solutionLamp;
        }
    }
    return puzzle;
}

Puzzle puzzleFromRows(const std::vector<std::string> &rows)
{
    Puzzle puzzle = puzzleFromCellLines(rows);
    TransposeBoard(puzzle);
    return puzzle;
}

std::vector<std::string> cellLinesFromPuzzle(const Puzzle &puzzle)
{
    std::vector<std::string> lines;
    for (int x = 1; x <= puzzle.BoardSize; ++x) {
        std::string line;
        for (int y = 1; y <= puzzle.BoardSize; ++y)
            line += letterFromCell(puzzle.CellCode[x][y], puzzle.SolutionLamp[x][y]);
        lines.push_back(line);
    }
    return lines;
}

std::string cellKey(const Puzzle &puzzle, int symmetry)
{
    const int n = puzzle.BoardSize;
    std::string key;
    key.reserve(static_cast<std::size_t>(n * n));
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const auto [sx, sy] = sourceCell(x, y, n, symmetry);
            key += letterFromCell(puzzle.CellCode[sx][sy], 0);
        }
    }
    return key;
}

std::string canonicalKey(const Puzzle &puzzle)
{
    std::string best = cellKey(puzzle, 0);
    for (int s = 1; s < 8; ++s)
        best = std::min(best, cellKey(puzzle, s));
    return best;
}

int blackCellSymmetries(const Puzzle &puzzle)
{
    const int n = puzzle.BoardSize;
    int found = 0;
    for (int s = 1; s < 8; ++s) {
        bool same = true;
        for (int x = 1; x <= n && same; ++x) {
            for (int y = 1; y <= n && same; ++y) {
                const auto [sx, sy] = sourceCell(x, y, n, s);
                same = isBlack(puzzle.CellCode[x][y]) == isBlack(puzzle.CellCode[sx][sy]);
            }
        }
        if (same)
            found |= 1 << s;
    }
    return found;
}

std::vector<std::string> ruleFaults(const Puzzle &puzzle, const TBoardGrid &lamps)
{
    Puzzle board = puzzle;
    board.Lamp = lamps;
    RecomputeLight(board);
    const int n = board.BoardSize;
    const auto &code = board.CellCode;
    std::vector<std::string> faults;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const auto c = code[x][y];
            if (lamps[x][y] != 0 && !isWhite(c))
                faults.push_back("lamp on the black cell " + cellName(x, y));
            if (isWhite(c) && board.LightCount[x][y] <= 0)
                faults.push_back("white cell " + cellName(x, y) + " is not lit");
            if (isClue(c)) {
                const int around = lamps[x - 1][y] + lamps[x][y - 1] + lamps[x][y + 1]
                    + lamps[x + 1][y];
                if (around != c - ccClue0) {
                    faults.push_back("clue " + std::to_string(c - ccClue0) + " at "
                                     + cellName(x, y) + " has " + std::to_string(around)
                                     + " lamps around it");
                }
            }
            if (lamps[x][y] == 0 || !isWhite(c))
                continue;
            // Looking right and down is enough: each pair is found once, from its first lamp.
            for (int v = y + 1; v <= n && isWhite(code[x][v]); ++v) {
                if (lamps[x][v] != 0)
                    faults.push_back("lamps " + cellName(x, y) + " and " + cellName(x, v)
                                     + " light each other");
            }
            for (int u = x + 1; u <= n && isWhite(code[u][y]); ++u) {
                if (lamps[u][y] != 0)
                    faults.push_back("lamps " + cellName(x, y) + " and " + cellName(u, y)
                                     + " light each other");
            }
        }
    }
    return faults;
}

}  // namespace lampiro::tools
