// Lamp placement under the placement rule, and the light the lamps cast.
#include "support/ascii_board.h"
#include "support/board_invariants.h"

#include "logic/lighting.h"

#include <gtest/gtest.h>

#include <climits>

namespace lampiro::test {
namespace {

using Rows = std::vector<std::string>;

// A click that must change the lamp; the light is whatever toggleLamp left.
void click(GameState &game, int x, int y)
{
    EXPECT_TRUE(toggleLamp(game, x, y)) << "at " << x << "," << y;
}

// A click that the placement rule refuses.
void refused(GameState &game, int x, int y)
{
    EXPECT_FALSE(toggleLamp(game, x, y)) << "at " << x << "," << y;
}

TEST(toggleLamp, RefusesCellsOffTheBoardAndBlackCells)
{
    const Rows rows = {
        "xxxs0",
        "xs1xx",
        "x2oxx",
        "sxx4x",
        "xxxxx",
    };
    const int cells[][2] = {
        {0, 1},  {1, 0},  {6, 1},  {1, 6},      {0, 0},      {6, 6},  {-1, 3},
        {3, -1}, {INT_MIN, 1}, {INT_MAX, 5}, {4, 1}, {5, 1}, {3, 2}, {2, 3}, {4, 4}, {2, 2},
    };
    for (const auto &cell : cells) {
        GameState game = boardFromRows(rows);
        const GameState before = game;
        refused(game, cell[0], cell[1]);
        EXPECT_TRUE(frameIsClear(game.lamp, 0)) << "at " << cell[0] << "," << cell[1];
        EXPECT_EQ(game.lightCount, before.lightCount) << "at " << cell[0] << "," << cell[1];
    }
}

TEST(toggleLamp, PutsOnlyOnUnlitWhiteCellsAndAlwaysTakesOff)
{
    GameState game = boardFromRows({
        "xxsxx",
        "xxxxx",
        "oxxsx",
        "x1xxx",
        "xxxxx",
    });
    click(game, 2, 3);
    const Rows oneLamp = {
        ".+s..",
        ".+...",
        "+L+s.",
        ".1...",
        ".....",
    };
    EXPECT_EQ(lightRows(game), oneLamp);

    // Only white cells between: the new lamp would light the old one.
    for (const auto &[x, y] : {std::pair{2, 1}, {2, 2}, {1, 3}, {3, 3}}) {
        refused(game, x, y);
        EXPECT_EQ(lightRows(game), oneLamp) << "at " << x << "," << y;
    }

    // A black or clue cell between: allowed.
    click(game, 5, 3);
    click(game, 2, 5);
    EXPECT_EQ(lightRows(game), (Rows{
                                   ".+s.+",
                                   ".+..+",
                                   "+L+sL",
                                   ".1..+",
                                   "+L+++",
                               }));

    // Taking off is always allowed; with the last lamp gone nothing is lit.
    click(game, 2, 3);
    click(game, 5, 3);
    click(game, 2, 5);
    EXPECT_TRUE(frameIsClear(game.lamp, 0));
    EXPECT_TRUE(frameIsClear(game.lightCount, 0));
}

TEST(toggleLamp, SolutionCellsTakeLampsAndPassLightLikeWhiteCells)
{
    GameState game = boardFromRows({
        "oxo",
        "oso",
        "ooo",
    });
    click(game, 1, 1);
    EXPECT_EQ(lightRows(game), (Rows{"L++", "+s.", "+.."}));
    click(game, 3, 3);
    EXPECT_EQ(lightRows(game), (Rows{"L++", "+s+", "++L"}));
}

TEST(recomputeLight, RaysStopAtBlackCellsAndNeverReachTheFrame)
{
    GameState enclosed = boardFromRows({
        "s1s",
        "2Xs",
        "sss",
    });
    EXPECT_EQ(lightRows(enclosed), (Rows{"s1s", "2Ls", "sss"}));

    // A 14 x 14 white board: a lamp in the corner lights its whole row and column.
    GameState open = boardFromRows(Rows(14, std::string(14, 'x')));
    click(open, 1, 1);
    for (int i = 1; i <= 14; ++i) {
        EXPECT_GT(open.lightCount[i][1], 0) << i;
        EXPECT_GT(open.lightCount[1][i], 0) << i;
    }
    EXPECT_EQ(open.lightCount[2][2], 0);
    EXPECT_TRUE(frameIsClear(open.lightCount, 14));
}

TEST(recomputeLight, RebuildsFromScratchWhateverTheGridHeld)
{
    GameState game = boardFromRows({
        "xXx",
        "sss",
        "xxx",
    });
    const Grid expected = game.lightCount;
    for (auto &column : game.lightCount)
        column.fill(7);
    recomputeLight(game);
    EXPECT_EQ(game.lightCount, expected);
    EXPECT_TRUE(frameIsClear(game.lightCount, 3));
}

TEST(recomputeLight, LampsThatSeeEachOtherLightPastEachOther)
{
    // Only a hint can make this: both lamps in one row of white cells.
    GameState game = boardFromRows({
        "XxXx",
        "xsxx",
        "xxxx",
        "xxxs",
    });
    EXPECT_EQ(lightRows(game), (Rows{"L+L+", "+s+.", "+.+.", "+.+s"}));

    // Either can be taken off; the cell it leaves is still lit by the other and refuses a lamp.
    click(game, 3, 1);
    EXPECT_EQ(lightRows(game), (Rows{"L+++", "+s..", "+...", "+..s"}));
    refused(game, 3, 1);
    EXPECT_EQ(game.lamp[3][1], 0);
}

}  // namespace
}  // namespace lampiro::test
