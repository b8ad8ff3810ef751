// Catalogue text, line search, puzzle pick and loading, on the printed 6 x 6 puzzles and on
// small broken catalogues.
#include "support/ascii_board.h"
#include "support/board_invariants.h"
#include "support/printed_puzzles.h"
#include "support/scripted_random.h"

#include "logic/catalogue.h"

#include <gtest/gtest.h>

namespace lampiro::test {
namespace {

using Rows = std::vector<std::string>;

// Reals that apply no symmetry: 0.5 is not below 0.5.
ScriptedRandom &noSymmetry(ScriptedRandom &random)
{
    // The reals queue up behind the draws already scripted, and the same object comes back. So
    // noSymmetry(random.integer(11, 9)) scripts the puzzle number first and then the three reals,
    // the order in which loadRandomPuzzle() draws.
    return random.real(0.5).real(0.9).real(0.75);
}

GameState sixBySixGame()
{
    // lastPuzzleNumber keeps its starting value of -1, which the tests below use as "no game
    // played yet".
    GameState game;
    loadCatalogue(game, catalogueLinesFromText(sixBySixCatalogue));
    game.boardSize = 6;
    return game;
}

TEST(CatalogueText, WholeNumbersAreTheWholeTextOrNothing)
{
    struct Case {
        const char *text;
        bool read;
        int value;
    };
    // One leading plus is dropped and the rest read as a number, hence "+-1" gives -1 while "++1"
    // fails. Blanks on either side are refused, and so is a number too large for an int.
    const Case cases[] = {
        {"11", true, 11},      {"+7", true, 7},     {"-3", true, -3},   {"007", true, 7},
        {"", false, 0},        {"+", false, 0},     {"++1", false, 0},  {"+-1", true, -1},
        {" 1", false, 0},      {"1 ", false, 0},    {"1x", false, 0},   {"99999999999", false, 0},
        {"1234", true, 1234},
    };
    for (const Case &c : cases) {
        // The marker -99 shows that a refused text leaves the caller's value untouched.
        int value = -99;
        EXPECT_EQ(parseWholeNumber(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : -99) << '"' << c.text << '"';
    }
    // An unsigned target must refuse the sign instead of wrapping round to a huge seed.
    std::uint64_t seed = 0;
    EXPECT_FALSE(parseWholeNumber("-1", seed)) << "a negative seed";
}

TEST(CatalogueText, HeadersReadOnlyAsTheyAreWritten)
{
    EXPECT_EQ(sizeLine(14), "#14");
    EXPECT_EQ(puzzleHeader(10, 7), "[10-7");
    int size = 0;
    int number = 0;
    ASSERT_TRUE(parsePuzzleHeader("[12-8", size, number));
    EXPECT_EQ(size, 12);
    EXPECT_EQ(number, 8);
    // The game finds a header by its exact text, so no other spelling may pass for one.
    for (const char *other : {"[12-08", "[+12-8", "[12-+8", "12-8", "[12 8", "[12-", "[-8", "[12-8 "})
        EXPECT_FALSE(parsePuzzleHeader(other, size, number)) << other;

    // Size lines likewise: the game and the catalogue tools read them alike.
    ASSERT_TRUE(parseSizeLine("#14", size));
    EXPECT_EQ(size, 14);
    for (const char *other : {"#06", "#+6", "# 6", "#6 ", "#", "6", "##6", "[6"})
        EXPECT_FALSE(parseSizeLine(other, size)) << other;
    // The 14 read from "#14" must survive all the refused spellings above.
    EXPECT_EQ(size, 14) << "left as it was";
}

TEST(CatalogueText, SplitsLinesKeepingEmptyOnesAndDroppingCarriageReturns)
{
    // The empty third line stays, because line positions carry meaning in a catalogue, and the
    // last line counts without a line end.
    EXPECT_EQ(catalogueLinesFromText("[\r\n#6\n\n11"), (Rows{"[", "#6", "", "11"}));
    // A closing line end finishes the last line and does not start an empty one.
    EXPECT_EQ(catalogueLinesFromText("a\n"), (Rows{"a"}));
    EXPECT_TRUE(catalogueLinesFromText("").empty());
}

TEST(CatalogueText, PrintedSectionHasTheBuiltInLineLayout)
{
    const GameState game = sixBySixGame();
    // The 82 lines add up as one before "#6", the size line and the count, eleven puzzles of a
    // header and six cell lines (77), the stray "x" and the closing "[".
    ASSERT_EQ(game.catalogue.size(), 82u);
    EXPECT_EQ(game.catalogue[1], "#6");
    EXPECT_EQ(game.catalogue[2], "11");
    EXPECT_EQ(game.catalogue[81], "[");
}

TEST(CatalogueLineSearch, MatchesWholeLinesOnlyAndIgnoresCase)
{
    GameState game;
    loadCatalogue(game, {"[6-11", "[6-10", "[6-1", "Abc", "[6-1"});
    // The header stands at 2 and again at 4: the first match wins.
    EXPECT_EQ(findCatalogueLine(game, "[6-1"), 2);  // not the longer headers before it
    EXPECT_EQ(findCatalogueLine(game, "[6-11"), 0);
    EXPECT_EQ(findCatalogueLine(game, "aBC"), 3);
    EXPECT_EQ(findCatalogueLine(game, "[6-"), -1);
    EXPECT_EQ(findCatalogueLine(game, ""), -1);
}

TEST(CatalogueLetters, MapToCellCodesAndSolutionLamps)
{
    struct Case {
        char letter;
        std::int32_t code;
        std::int32_t solution;
    };
    // Unlike the line search, letters are case-sensitive: 'X' and 'O' fall to black with every
    // other unknown character. Only 'o' carries a solution lamp, and its cell is plain white.
    const Case cases[] = {
        {'s', cellCodes::black, 0},  {'0', cellCodes::clue0, 0}, {'1', cellCodes::clue1, 0}, {'2', cellCodes::clue2, 0},
        {'3', cellCodes::clue3, 0},  {'4', cellCodes::clue4, 0}, {'x', cellCodes::white, 0}, {'o', cellCodes::white, 1},
        {'5', cellCodes::black, 0},  {'X', cellCodes::black, 0}, {'O', cellCodes::black, 0}, {' ', cellCodes::black, 0},
    };
    for (const Case &c : cases) {
        const CellLetter cell = cellFromLetter(c.letter);
        EXPECT_EQ(cell.code, c.code) << "letter '" << c.letter << "'";
        EXPECT_EQ(cell.solutionLamp, c.solution) << "letter '" << c.letter << "'";
    }
}

TEST(loadRandomPuzzle, FillsColumnsFromCellLinesWithoutSymmetry)
{
    GameState game = sixBySixGame();
    ScriptedRandom random;
    // The first argument is the number of puzzles, the second the value drawn from 0 up; the
    // puzzle number is one more, so 9 gives 10.
    noSymmetry(random.integer(11, 9));  // puzzle 10
    loadRandomPuzzle(game, random);

    EXPECT_EQ(game.lastPuzzleNumber, 10);
    // The first index is the column and the second the row. So [2][3] below is the '3' in the
    // second place of the third row, "o3oxso".
    EXPECT_EQ(game.cellCode[1][3], cellCodes::white);
    EXPECT_EQ(game.solutionLamp[1][3], 1);
    EXPECT_EQ(game.cellCode[3][1], cellCodes::white);
    EXPECT_EQ(game.cellCode[2][3], cellCodes::clue3);
    EXPECT_EQ(game.cellCode[6][6], cellCodes::clue0);
    // Cell line k is column k, so the printed text appears mirrored in the main diagonal.
    EXPECT_EQ(cellRows(game), (Rows{"sxxxos", "xoxxxx", "o3oxso", "x0xx0x", "xxxoxx", "soxxx0"}));
    EXPECT_TRUE(random.used());
}

TEST(loadRandomPuzzle, StrayLineNeverReachesABoard)
{
    // A puzzle is found by its header and takes exactly six lines after it, so a stray line
    // between two puzzles belongs to neither. Both neighbours are loaded to show that.
    GameState game = sixBySixGame();
    ScriptedRandom random;
    noSymmetry(random.integer(11, 8));  // puzzle 9, right before the stray "x"
    loadRandomPuzzle(game, random);
    EXPECT_EQ(cellRows(game), (Rows{"xoxxxx", "o4ox0x", "xossxo", "xxs2ox", "x1xo2x", "xoxxxx"}));

    // The number picked last is now 9, so drawing 8 needs no second draw.
    noSymmetry(random.integer(11, 7));  // puzzle 8, right after it
    loadRandomPuzzle(game, random);
    EXPECT_EQ(cellRows(game), (Rows{"oxxxxx", "xx0sox", "1oxxx0", "sxxox1", "oxs2xo", "xxxoxx"}));
}

TEST(loadRandomPuzzle, ClearsLampsLightAndLargerBoards)
{
    // An 8 x 8 game with lamps, then a 6 x 6 game: nothing of the larger board survives.
    GameState game;
    // Size 8 has white cells where size 6 has none, and "[6-1" is all black, so a cell, lamp or
    // light left over from the first game would stand out.
    loadCatalogue(game, {"[", "#8", "2", "[8-2", "oxxxxxxo", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx",
                         "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "oxxxxxxo", "[8-1", "s", "s", "s", "s",
                         "s", "s", "s", "s", "#6", "2", "[6-2", "x", "x", "x", "x", "x", "x",
                         "[6-1", "s", "s", "s", "s", "s", "s", "["});
    game.boardSize = 8;
    ScriptedRandom random;
    noSymmetry(random.integer(2, 1));
    loadRandomPuzzle(game, random);
    // One lamp lies outside the coming 6 x 6 board and one inside it, so both the frame and the
    // board itself are put to the test.
    game.lamp[8][8] = 1;
    game.lamp[1][2] = 1;
    // Fills lightCount from the two lamps; otherwise there would be no old light for the next load
    // to clear.
    recomputeLight(game);

    game.boardSize = 6;
    noSymmetry(random.integer(2, 0));  // puzzle 1: a different number, so no redraw
    loadRandomPuzzle(game, random);
    for (const Grid *grid : {&game.cellCode, &game.solutionLamp, &game.lamp, &game.lightCount})
        EXPECT_TRUE(frameIsClear(*grid, 6));
    // A black cell shows as 's' only when no light is left on it.
    EXPECT_EQ(lightRows(game), (Rows{"ssssss", "ssssss", "ssssss", "ssssss", "ssssss", "ssssss"}));
    EXPECT_TRUE(random.used());
}

TEST(pickPuzzleNumber, FirstGameMayGetEveryNumberAndDrawsFromOneToCount)
{
    // The lowest and the highest draw out of eleven must give puzzles 1 and 11, with neither end
    // cut off.
    for (int draw : {0, 10}) {
        GameState game = sixBySixGame();
        ScriptedRandom random;
        random.integer(11, draw);
        EXPECT_EQ(pickPuzzleNumber(game, random), draw + 1);
        EXPECT_EQ(game.lastPuzzleNumber, draw + 1);
    }
}

TEST(pickPuzzleNumber, RedrawsTheNumberPickedLastWhateverItsSize)
{
    struct Case {
        int lastPuzzleNo;  // as left by a game of any size
        std::vector<int> draws;
        int picked;
    };
    // In the first case a draw of 2 means puzzle 3, the last one played, so it is thrown away
    // three times before 6 gives puzzle 7. Only the number counts, not the size it was played at.
    const Case cases[] = {
        {3, {2, 2, 2, 6}, 7},   // after "[12-3", "[6-3" is drawn again until another comes
        {17, {3}, 4},           // after "[8-17" a 6 x 6 game is not restricted
        {-1, {2}, 3},           // the first game is not restricted either
    };
    for (const Case &c : cases) {
        GameState game = sixBySixGame();
        game.lastPuzzleNumber = c.lastPuzzleNo;
        ScriptedRandom random;
        // Every redraw is again from all eleven numbers; the last one is not taken out of the
        // range.
        for (int draw : c.draws)
            random.integer(11, draw);
        EXPECT_EQ(pickPuzzleNumber(game, random), c.picked) << "after " << c.lastPuzzleNo;
        EXPECT_TRUE(random.used()) << "after " << c.lastPuzzleNo;
    }
}

TEST(loadRandomPuzzle, DrawsTheNumberFirstThenExactlyThreeReals)
{
    GameState game = sixBySixGame();
    game.lastPuzzleNumber = 4;
    ScriptedRandom random;
    // The draw of 3 means puzzle 4, which was played last, so 0 follows and gives puzzle 1. These
    // reals are below 0.5 and may turn or mirror the board, which is why only the number and the
    // use of the draws are checked.
    random.integer(11, 3).integer(11, 0).real(0.1).real(0.2).real(0.3);
    loadRandomPuzzle(game, random);
    EXPECT_EQ(game.lastPuzzleNumber, 1);
    EXPECT_TRUE(random.used());
}

TEST(loadRandomPuzzle, SingletonSizeServesItsOnlyPuzzleAgain)
{
    GameState game;
    loadCatalogue(game, {"#6", "1", "[6-1", "xxxxxo", "xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx"});
    game.boardSize = 6;
    // The only puzzle is also the last one played. Redrawing would never end here, so a size with
    // one puzzle must accept it after a single draw.
    game.lastPuzzleNumber = 1;
    ScriptedRandom random;
    noSymmetry(random.integer(1, 0));
    loadRandomPuzzle(game, random);
    EXPECT_EQ(game.lastPuzzleNumber, 1);
    // The 'o' is the sixth letter of the first cell line: column 1, row 6.
    EXPECT_EQ(game.solutionLamp[1][6], 1);
    EXPECT_TRUE(random.used());
}

TEST(loadRandomPuzzle, ShortLinesLeaveBlackAndLongLinesStopAtTheBoardsEdge)
{
    GameState game;
    // The second cell line is empty yet still counts as a column. The third, fourth and sixth are
    // longer than the board.
    loadCatalogue(game, {"#6", "2", "[6-1", "xo", "", "xxxxxxoooooooo", "ooooooo4", "xxxxxx",
                         "xxxxxxxxxxxxxxxxxxxx", "[6-2"});
    game.boardSize = 6;
    ScriptedRandom random;
    noSymmetry(random.integer(2, 0));
    loadRandomPuzzle(game, random);
    // Read downwards: column 1 is "xo" filled up with 's', column 2 is black throughout, and
    // column 4 keeps six of its seven 'o' and never reaches the '4'.
    EXPECT_EQ(cellRows(game), (Rows{"xsxoxx", "osxoxx", "ssxoxx", "ssxoxx", "ssxoxx", "ssxoxx"}));
    EXPECT_TRUE(frameIsClear(game.cellCode, 6));
    EXPECT_TRUE(frameIsClear(game.solutionLamp, 6));
}

TEST(loadRandomPuzzle, CatalogueThatCannotServeTheSizeRaisesAGermanErrorNamingIt)
{
    // A complete puzzle 1 of size 10, so each case fails only through the lines put before it.
    const std::vector<std::string> tail = {"[10-1", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"};
    struct Case {
        const char *what;
        std::vector<std::string> head;
        int draws;  // integer draws taken before the failure
        const char *message;
    };
    const char *const noPuzzles = "Der Aufgabenkatalog enthält keine Aufgaben der Größe 10.";
    const char *const noCount = "Der Aufgabenkatalog gibt für die Größe 10 keine gültige Anzahl von Aufgaben an.";
    // In "count not a number" the header stands where the count belongs. In "header missing" the
    // count promises two puzzles, but the tail holds only the first.
    const Case cases[] = {
        {"no size line", {"#8", "1"}, 0, noPuzzles},
        {"size line with a leading zero", {"#010", "1"}, 0, noPuzzles},
        {"size line with a sign", {"#+10", "1"}, 0, noPuzzles},
        {"size line is the last line", {"#10"}, 0, noCount},
        {"count 0", {"#10", "0"}, 0, noCount},
        {"negative count", {"#10", "-3"}, 0, noCount},
        {"count not a number", {"#10", "[10-1"}, 0, noCount},
        {"count too large for an integer", {"#10", "99999999999"}, 0, noCount},
        {"header missing", {"#10", "2"}, 1, "Der Aufgabenkatalog enthält die Aufgabe 2 der Größe 10 nicht."},
    };
    for (const Case &c : cases) {
        GameState game;
        auto lines = c.head;
        // Without the tail nothing follows "#10", so there is no count line to read at all.
        if (std::string(c.what) != "size line is the last line")
            lines.insert(lines.end(), tail.begin(), tail.end());
        loadCatalogue(game, lines);
        game.boardSize = 10;
        // A lamp of the old game, which has to be gone even though no new board arrives.
        game.lamp[2][2] = 1;
        ScriptedRandom random;
        if (c.draws > 0)
            random.integer(2, 0).integer(2, 1);  // puzzle 1 was picked last: redraw to 2
        game.lastPuzzleNumber = c.draws > 0 ? 1 : -1;
        try {
            loadRandomPuzzle(game, random);
            // A load that succeeds would otherwise skip the handler and its message check.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const CatalogueError &error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
        EXPECT_TRUE(random.used()) << c.what;
        // With 0 the whole grid counts as frame, so no cell may hold anything.
        EXPECT_TRUE(frameIsClear(game.lamp, 0)) << c.what << ": the old game is cleared";
    }
}

TEST(loadRandomPuzzle, PuzzleCutShortByTheEndOfTheCatalogueRaisesAnError)
{
    GameState game;
    // Three cell lines where size 6 needs six.
    loadCatalogue(game, {"#6", "1", "[6-1", "xxxxxx", "xxxxxx", "xxxxxx"});
    game.boardSize = 6;
    ScriptedRandom random;
    // No reals are scripted, as the load is expected to fail before it comes to the symmetry.
    random.integer(1, 0);
    EXPECT_THROW(
        {
            try {
                loadRandomPuzzle(game, random);
            } catch (const CatalogueError &error) {
                EXPECT_STREQ(error.what(),
                             "Die Aufgabe 1 der Größe 6 ist im Aufgabenkatalog unvollständig.");
                // Thrown on so that EXPECT_THROW still sees the error after its text has been
                // checked.
                throw;
            }
        },
        CatalogueError);
    // The three columns that could be read must not stay behind as half a board.
    EXPECT_TRUE(frameIsClear(game.cellCode, 0));
}

TEST(loadRandomPuzzle, SizeOutsideTheGridIsRefusedBeforeAnythingChanges)
{
    // Sizes on both sides of the allowed range. Unlike a catalogue that lacks the size, which
    // costs the old game its lamps, a refused size must leave the lamp and the last number as they
    // were.
    for (int size : {0, -6, 15, 16}) {
        GameState game = sixBySixGame();
        game.boardSize = size;
        game.lamp[1][1] = 1;
        ScriptedRandom random;
        EXPECT_THROW(loadRandomPuzzle(game, random), CatalogueError) << "size " << size;
        EXPECT_EQ(game.lamp[1][1], 1) << "size " << size;
        EXPECT_EQ(game.lastPuzzleNumber, -1) << "size " << size;
    }
}

}  // namespace
}  // namespace lampiro::test
