// The solved check by the rules alone, and the hint towards the stored solution.
#include "support/ascii_board.h"
#include "support/printed_puzzles.h"
#include "support/scripted_random.h"

#include "logic/hint.h"
#include "logic/solved.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace lampiro {

// A failed check names the cells by their coordinates rather than their bytes.
void PrintTo(Cell cell, std::ostream *out)
{
    *out << "(" << cell.x << ", " << cell.y << ")";
}

}  // namespace lampiro

namespace lampiro::test {
namespace {

using Rows = std::vector<std::string>;

TEST(isSolved, JudgesLightAndCluesOnly)
{
    struct Case {
        const char *what;
        Rows rows;
        bool solved;
    };
    const Case cases[] = {
        {"clue 0 with no lamp beside it", {"Xxx", "x0x", "xxX"}, true},
        {"clue 0 beside a lamp", {"X0", "ss"}, false},
        {"clue 1 beside one lamp", {"X1", "ss"}, true},
        {"clue 1 with the lamp only diagonal", {"Xs", "s1"}, false},
        {"corner clue 2, both neighbours lit", {"2X", "Xs"}, true},
        {"corner clue 3 can never be met", {"3X", "Xs"}, false},
        {"edge clue 3, all three neighbours", {"X3X", "sXs", "sss"}, true},
        {"edge clue 4 can never be met", {"X4X", "sXs", "sss"}, false},
        {"bottom-right corner clue 2", {"sss", "ssX", "sX2"}, true},
        {"clue 4 in the middle", {"sXs", "X4X", "sXs"}, true},
        {"clue 4 short of one lamp", {"sXs", "X4x", "sXs"}, false},
        {"an unlit white cell", {"Xs", "sx"}, false},
        {"an unlit solution cell", {"Xs", "so"}, false},
        {"a black cell without clue has no test", {"sX", "Xs"}, true},
        {"lamps that light each other", {"XX", "ss"}, true},
        {"another arrangement than the stored solution", {"Xo", "os"}, true},
        {"no cell at all but black", {"ss", "ss"}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isSolved(boardFromRows(c.rows)), c.solved) << c.what;
}

TEST(isSolved, PrintedPuzzlesAreSolvedByTheirStoredSolutionsOnly)
{
    GameState game;
    loadCatalogue(game, catalogueLinesFromText(sixBySixCatalogue));
    game.boardSize = 6;
    for (int number = 1; number <= 11; ++number) {
        ScriptedRandom random;
        random.integer(11, number - 1).real(0.3).real(0.6).real(0.1);
        loadRandomPuzzle(game, random);
        EXPECT_FALSE(isSolved(game)) << "fresh puzzle " << number;
        game.lamp = game.solutionLamp;
        recomputeLight(game);
        EXPECT_TRUE(isSolved(game)) << "puzzle " << number;
    }
}

TEST(isSolved, ExtraLampBreaksOnlyTheClueItStandsBeside)
{
    // The stored solution of "[6-10" as printed, then one lamp more.
    const Rows solved = {
        "sxOxxs",
        "xO30xO",
        "xxOxxx",
        "xxxxOx",
        "Oxs0xx",
        "sxOxx0",
    };
    ASSERT_TRUE(isSolved(boardFromRows(solved)));

    Rows farFromClues = solved;
    farFromClues[3][0] = 'X';  // (1, 4): its neighbours are all white
    EXPECT_TRUE(isSolved(boardFromRows(farFromClues)));

    Rows besideClue = solved;
    besideClue[0][3] = 'X';  // (4, 1): above the clue 0 at (4, 2)
    EXPECT_FALSE(isSolved(boardFromRows(besideClue)));
}

TEST(giveHint, NeedsTwoDifferingCellsAndThenDrawsNothing)
{
    for (const Rows &rows : {Rows{"Xs", "sx"}, Rows{"Os", "sx"}, Rows{"ox", "xx"}}) {
        GameState game = boardFromRows(rows);
        const Grid lamps = game.lamp;
        for (auto &column : game.lightCount)
            column.fill(5);  // shows that the light is not rebuilt either
        const Grid light = game.lightCount;
        ScriptedRandom random;
        EXPECT_EQ(giveHint(game, random), std::nullopt) << rows[0];
        EXPECT_EQ(game.lamp, lamps) << rows[0];
        EXPECT_EQ(game.lightCount, light) << rows[0];
    }
}

TEST(giveHint, DrawsXThenYUntilADifferingCellComesUpAndCorrectsOnlyThatOne)
{
    struct Case {
        const char *what;
        Rows before;
        std::vector<int> draws;  // pairs of x - 1, y - 1
        Cell corrected;
        Rows after;
    };
    // Two differing cells each: the missing solution lamps at (1, 1) and (3, 3) on the diagonal,
    // where a cell with x and y swapped is the same cell, and at (3, 1) and (1, 3) off it.
    const Rows onDiagonal = {
        "oxx",
        "xsx",
        "xxo",
    };
    const Rows offDiagonal = {
        "xxo",
        "xsx",
        "oxx",
    };
    const Case cases[] = {
        {"hits (3, 3) after a black and a white cell", onDiagonal, {1, 1, 1, 0, 2, 2}, {3, 3}, {"..+", "..+", "++L"}},
        {"hits (1, 1) at once", onDiagonal, {0, 0}, {1, 1}, {"L++", "+s.", "+.."}},
        {"hits (3, 1), the top right corner", offDiagonal, {2, 0}, {3, 1}, {"++L", "..+", "..+"}},
        {"hits (1, 3), the bottom left corner", offDiagonal, {0, 2}, {1, 3}, {"+..", "+..", "L++"}},
    };
    for (const Case &c : cases) {
        GameState game = boardFromRows(c.before);
        ScriptedRandom random;
        for (int draw : c.draws)
            random.integer(3, draw);
        EXPECT_EQ(giveHint(game, random), std::optional<Cell>(c.corrected)) << c.what;
        EXPECT_TRUE(random.used()) << c.what;
        Rows expected = c.after;
        expected[1][1] = 's';
        EXPECT_EQ(lightRows(game), expected) << c.what;

        // The cell left over is the last one; it stays with the player.
        EXPECT_EQ(giveHint(game, random), std::nullopt) << c.what;
        EXPECT_EQ(lightRows(game), expected) << c.what;
    }
}

TEST(giveHint, CopiesTheStoredValueWithoutThePlacementRule)
{
    // The player's wrong lamp at (2, 1) lights the solution cell (1, 1).
    const Rows before = {
        "oXx",
        "xsx",
        "xxo",
    };
    GameState putOn = boardFromRows(before);
    ScriptedRandom random;
    random.integer(3, 0).integer(3, 0);
    giveHint(putOn, random);
    EXPECT_EQ(lightRows(putOn), (Rows{"LL+", "+s.", "+.."}));  // two lamps lighting each other

    GameState takenOff = boardFromRows(before);
    random.integer(3, 1).integer(3, 0);
    giveHint(takenOff, random);
    EXPECT_EQ(lightRows(takenOff), (Rows{"...", ".s.", "..."}));
    EXPECT_TRUE(random.used());
}

}  // namespace
}  // namespace lampiro::test
