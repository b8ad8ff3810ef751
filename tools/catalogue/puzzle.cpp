// One puzzle for the catalogue tools: cell lines, keys under the symmetries, the rule check.
#include "puzzle.h"

#include "logic/catalogue.h"
#include "logic/lighting.h"
#include "logic/symmetry.h"

#include <algorithm>
#include <string_view>

namespace lampiro::tools {

namespace {

// Turns cell lines into a board and back, and examines boards for symmetry and for broken rules.
// Text has to pass cellLinesAreWellFormed before puzzleFromCellLines indexes into it, because the
// conversion does no bounds checks of its own. The keys and the symmetry mask both read the board
// through sourceCell, so they agree on what a symmetry does. No state is shared between calls, and
// the puzzles passed in stay unchanged.
std::string cellName(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

bool cellLinesAreWellFormed(const std::vector<std::string> &lines)
{
    const std::size_t n = lines.size();
    if (n < 1 || n > static_cast<std::size_t>(maxBoardSize))
        return false;
    // Comparing with the number of lines is what makes the board square: three lines need three
    // letters each.
    return std::all_of(lines.begin(), lines.end(), [n](const std::string &line) {
        return line.size() == n && line.find_first_not_of(cellLetters) == std::string::npos;
    });
}

Puzzle puzzleFromCellLines(const std::vector<std::string> &lines)
{
    Puzzle puzzle;
    puzzle.boardSize = static_cast<int>(lines.size());
    // Board coordinates start at 1 and string positions at 0, hence the shifts. In the lines "x0"
    // and "ox" the letter 0 lands on cell (1, 2). The frame around the board keeps its default
    // values.
    for (int x = 1; x <= puzzle.boardSize; ++x) {
        for (int y = 1; y <= puzzle.boardSize; ++y) {
            const CellLetter cell = cellFromLetter(lines[static_cast<std::size_t>(x - 1)]
                                                        [static_cast<std::size_t>(y - 1)]);
            puzzle.cellCode[x][y] = cell.code;
            puzzle.solutionLamp[x][y] = cell.solutionLamp;
        }
    }
    return puzzle;
}

// A row string runs along x, but a cell line runs along y. Reading the rows as cell lines puts
// character 2 of row 1 at (1, 2), and the transposition moves it to (2, 1), which is column 2 of
// the top row.
Puzzle puzzleFromRows(const std::vector<std::string> &rows)
{
    Puzzle puzzle = puzzleFromCellLines(rows);
    transposeBoard(puzzle);
    return puzzle;
}

std::vector<std::string> cellLinesFromPuzzle(const Puzzle &puzzle)
{
    std::vector<std::string> lines;
    for (int x = 1; x <= puzzle.boardSize; ++x) {
        std::string line;
        for (int y = 1; y <= puzzle.boardSize; ++y)
            line += letterFromCell(puzzle.cellCode[x][y], puzzle.solutionLamp[x][y]);
        lines.push_back(line);
    }
    return lines;
}

std::string cellKey(const Puzzle &puzzle, Symmetry symmetry)
{
    const int n = puzzle.boardSize;
    std::string key;
    key.reserve(static_cast<std::size_t>(n * n));
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const Cell source = symmetry.sourceCell(x, y, n);
            // The lamp argument is fixed at 0, so a solved and an unsolved copy give the same key.
            // Boards of different sizes cannot share a key, as its length is n * n.
            key += letterFromCell(puzzle.cellCode[source.x][source.y], 0);
        }
    }
    return key;
}

std::string canonicalKey(const Puzzle &puzzle)
{
    // The symmetries form a group, so two boards that are images of each other produce the same
    // set of keys and therefore the same minimum.
    std::string best = cellKey(puzzle, Symmetry::identity());
    for (const Symmetry symmetry : allSymmetries())
        best = std::min(best, cellKey(puzzle, symmetry));
    return best;
}

int blackCellSymmetries(const Puzzle &puzzle)
{
    const int n = puzzle.boardSize;
    int found = 0;
    for (const Symmetry symmetry : allSymmetries()) {
        // The identity holds for any board; leaving it out lets a result of 0 mean no symmetry.
        if (symmetry == Symmetry::identity())
            continue;
        bool same = true;
        for (int x = 1; x <= n && same; ++x) {
            for (int y = 1; y <= n && same; ++y) {
                const Cell source = symmetry.sourceCell(x, y, n);
                same = isBlack(puzzle.cellCode[x][y]) == isBlack(puzzle.cellCode[source.x][source.y]);
            }
        }
        if (same)
            found |= 1 << symmetry.index();
    }
    return found;
}

std::vector<std::string> ruleFaults(const Puzzle &puzzle, const Grid &lamps)
{
    // The copy gives recomputeLight a board to fill, and it must run before the loop below reads
    // lightCount.
    Puzzle board = puzzle;
    board.lamp = lamps;
    recomputeLight(board);
    const int n = board.boardSize;
    const auto &code = board.cellCode;
    std::vector<std::string> faults;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const auto c = code[x][y];
            if (lamps[x][y] != 0 && !isWhite(c))
                faults.push_back("lamp on the black cell " + cellName(x, y));
            if (isWhite(c) && board.lightCount[x][y] <= 0)
                faults.push_back("white cell " + cellName(x, y) + " is not lit");
            if (isClue(c)) {
                const int around = lampsAround(lamps, x, y);
                if (around != clueValue(c)) {
                    faults.push_back("clue " + std::to_string(clueValue(c)) + " at "
                                     + cellName(x, y) + " has " + std::to_string(around)
                                     + " lamps around it");
                }
            }
            // A lamp on a black cell has been reported above and takes no part in the pair test.
            if (lamps[x][y] == 0 || !isWhite(c))
                continue;
            // Two cells in sight of each other share a row or a column, so one coordinate is equal
            // and the other decides. Lamps at (2, 3) and (2, 5) are reported from (2, 3), because
            // 5 > 3, and skipped from (2, 5).
            forEachCellSeenFrom(board, x, y, [&](int u, int v) {
                // Each pair once, from the lamp that comes first in board order.
                if (lamps[u][v] != 0 && (u > x || v > y)) {
                    faults.push_back("lamps " + cellName(x, y) + " and " + cellName(u, v)
                                     + " light each other");
                }
            });
        }
    }
    return faults;
}

}  // namespace lampiro::tools
