// The three elementary symmetries and the random choice among the eight outcomes.
#include "support/ascii_board.h"
#include "support/board_invariants.h"
#include "support/printed_puzzles.h"
#include "support/scripted_random.h"

#include "logic/catalogue.h"
#include "logic/symmetry.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace lampiro::test {
namespace {

using Rows = std::vector<std::string>;
// An odd side gives the board a middle row and column that the flips must leave in place: n + 1 -
// 3 is 3 again.
constexpr int n = 5;

// Every board cell holds its own position, so any mapping can be read back exactly;
// solutionLamp holds the negated positions to show that both grids move together.
GameState numberedBoard()
{
    GameState game;
    game.boardSize = n;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            // The value is unique because y stays below 100: cell (2, 3) holds 203 and its
            // solution entry -203.
            game.cellCode[x][y] = 100 * x + y;
            game.solutionLamp[x][y] = -(100 * x + y);
        }
    }
    return game;
}

struct Outcome {
    const char *name;
    double transpose, vertical, horizontal;  // the three draws; below 0.5 applies
    // The mapping runs backwards, from a cell of the finished board to the cell its content came
    // from.
    std::function<std::pair<int, int>(int, int)> source;  // cell of the loaded board at (x, y)
};

TEST(applyRandomSymmetry, ThreeDrawsGiveTheEightSymmetriesOfTheSquare)
{
    // Two choices in each of three draws give the eight rows. The values 0.5, 0.49 and 0.4999 pin
    // the threshold: exactly 0.5 must not apply. The order of the steps matters too: transposing
    // and then flipping top to bottom fetches (x, y) from (n + 1 - y, x), while the reverse order
    // would fetch it from (y, n + 1 - x), the clockwise turn.
    const Outcome outcomes[] = {
        {"as loaded", 0.5, 0.5, 0.99, [](int x, int y) { return std::pair{x, y}; }},
        {"main diagonal", 0.0, 0.5, 0.5, [](int x, int y) { return std::pair{y, x}; }},
        {"top to bottom", 0.7, 0.49, 0.5, [](int x, int y) { return std::pair{x, n + 1 - y}; }},
        {"left to right", 0.5, 0.5, 0.4999, [](int x, int y) { return std::pair{n + 1 - x, y}; }},
        {"90 counter-clockwise", 0.2, 0.3, 0.6,
         [](int x, int y) { return std::pair{n + 1 - y, x}; }},
        {"90 clockwise", 0.2, 0.6, 0.3, [](int x, int y) { return std::pair{y, n + 1 - x}; }},
        {"180", 0.6, 0.2, 0.3, [](int x, int y) { return std::pair{n + 1 - x, n + 1 - y}; }},
        {"anti-diagonal", 0.1, 0.1, 0.1,
         [](int x, int y) { return std::pair{n + 1 - y, n + 1 - x}; }},
    };
    for (const Outcome &o : outcomes) {
        GameState game = numberedBoard();
        ScriptedRandom random;
        // The values are queued in the order they must be drawn: transpose, vertical, horizontal.
        random.real(o.transpose).real(o.vertical).real(o.horizontal);
        applyRandomSymmetry(game, random);
        EXPECT_TRUE(random.used()) << o.name;
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                const auto [sx, sy] = o.source(x, y);
                // For the counter-clockwise turn, (1, 1) has the source (5, 1) and so must hold
                // 501.
                ASSERT_EQ(game.cellCode[x][y], 100 * sx + sy) << o.name << " at " << x << "," << y;
                ASSERT_EQ(game.solutionLamp[x][y], -(100 * sx + sy)) << o.name;
            }
        }
        // A mirror index that is off by one, n - x instead of n + 1 - x, would touch index 0 of
        // the frame when x is 5.
        EXPECT_TRUE(frameIsClear(game.cellCode, n)) << o.name;
        EXPECT_TRUE(frameIsClear(game.solutionLamp, n)) << o.name;
    }
}

TEST(ElementarySymmetries, EachIsItsOwnInverseAndLeavesLampsAndLightAlone)
{
    const std::pair<const char *, void (*)(GameState &)> operations[] = {
        {"transposeBoard", transposeBoard},
        {"flipBoardVertical", flipBoardVertical},
        {"flipBoardHorizontal", flipBoardHorizontal},
    };
    for (const auto &[name, operation] : operations) {
        const GameState original = numberedBoard();
        GameState game = original;
        game.lamp[2][3] = 1;
        game.lightCount[2][3] = 1;
        operation(game);
        // Without this check an operation that does nothing would pass as its own inverse.
        EXPECT_NE(game.cellCode, original.cellCode) << name;
        operation(game);
        EXPECT_EQ(game.cellCode, original.cellCode) << name;
        EXPECT_EQ(game.solutionLamp, original.solutionLamp) << name;
        EXPECT_EQ(game.lamp[2][3], 1) << name;
        EXPECT_EQ(game.lightCount[2][3], 1) << name;
    }
}

GameState loadedSixTen(double transpose, double vertical, double horizontal)
{
    GameState game;
    loadCatalogue(game, catalogueLinesFromText(sixBySixCatalogue));
    game.boardSize = 6;
    ScriptedRandom random;
    // The index counts from zero, so 9 among 11 picks the tenth puzzle. It is drawn before the
    // three symmetry values, and the script has to keep that order.
    random.integer(11, 9).real(transpose).real(vertical).real(horizontal);
    loadRandomPuzzle(game, random);
    return game;
}

TEST(applyRandomSymmetry, PrintedPuzzleUnderTransposeOrHorizontalFlip)
{
    // Transposed, the cell lines read as rows: the puzzle exactly as printed.
    const GameState transposed = loadedSixTen(0.0, 0.5, 0.5);
    EXPECT_EQ(cellRows(transposed),
              (Rows{"sxoxxs", "xo30xo", "xxoxxx", "xxxxox", "oxs0xx", "sxoxx0"}));

    const GameState flipped = loadedSixTen(0.5, 0.5, 0.0);
    EXPECT_EQ(flipped.cellCode[6][3], cellCodes::white);  // cell line 1, character 3
    EXPECT_EQ(flipped.solutionLamp[6][3], 1);
    EXPECT_EQ(flipped.cellCode[1][1], cellCodes::black);          // cell line 6, character 1
    EXPECT_EQ(flipped.cellCode[1][6], cellCodes::clue0);          // cell line 6, character 6
}

TEST(applyRandomSymmetry, KeepsSolutionLampsOnTheirWhiteCellsAndCluesUnchanged)
{
    // With every draw at 0.5 no step applies, so this board stays as loaded and serves as the
    // reference. The draws of 0.1 below run all three steps.
    const GameState plain = loadedSixTen(0.5, 0.5, 0.5);
    const GameState turned = loadedSixTen(0.1, 0.1, 0.1);
    std::map<char, int> before, after;
    for (int x = 1; x <= 6; ++x) {
        for (int y = 1; y <= 6; ++y) {
            // The tally ignores positions and compares only how often each letter occurs, since a
            // symmetry may move cells but not change, lose or double them.
            ++before[letterFromCell(plain.cellCode[x][y], plain.solutionLamp[x][y])];
            ++after[letterFromCell(turned.cellCode[x][y], turned.solutionLamp[x][y])];
            // This looks at each lamp directly, as both grids have to move together for a lamp to
            // stay on its white cell.
            if (turned.solutionLamp[x][y] != 0) {
                EXPECT_TRUE(isWhite(turned.cellCode[x][y])) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace lampiro::test
