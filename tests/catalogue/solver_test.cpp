// Solution counting and deduction grading on small boards with known answers and on the
// printed puzzles, whose counts were also found by an independent brute-force search.
#include "catalogue_layout.h"
#include "solver.h"

#include <gtest/gtest.h>

namespace lampiro::tools {
namespace {

using Rows = std::vector<std::string>;

struct BoardCase {
    const char *name;
    Rows rows;  // as the player sees the board, top row first
    int solutions;  // counted up to 10
    GradeLevel level;
};

class SmallBoards : public testing::TestWithParam<BoardCase> {};

TEST_P(SmallBoards, CountAndGradeAsKnown)
{
    const BoardCase &c = GetParam();
    const Puzzle puzzle = puzzleFromRows(c.rows);
    Grid first{};
    EXPECT_EQ(countSolutions(puzzle, 10, &first), c.solutions);
    EXPECT_EQ(gradeDeduction(puzzle).level, c.level) << gradeText(gradeDeduction(puzzle));
    if (c.solutions > 0) {
        EXPECT_TRUE(ruleFaults(puzzle, first).empty()) << "the solution handed back breaks a rule";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Solver, SmallBoards,
    testing::Values(
        // A 4 on the middle cell puts a lamp on each side; the corners are then lit.
        BoardCase{"clueFourInTheMiddle", {"xxx", "x4x", "xxx"}, 1, GradeLevel::propagation},
        // The 0 rules out both cells beside it, so (2, 2) must light itself.
        BoardCase{"clueZeroInTheCorner", {"0x", "xx"}, 1, GradeLevel::propagation},
        // Either diagonal pair lights all four cells; nothing tells them apart.
        BoardCase{"openSquareHasTwo", {"xx", "xx"}, 2, GradeLevel::beyond},
        // Two lamps on one row segment would light each other: one lamp, in any of three places.
        BoardCase{"oneSegmentHasThree", {"xxx", "sss", "sss"}, 3, GradeLevel::beyond},
        // The middle cell is shut in by zeros and must light itself, beside a 0.
        BoardCase{"shutInBesideZero", {"x0x", "0x0", "x0x"}, 0, GradeLevel::noSolution},
        // A corner has two neighbours only; a 3 there can never be met.
        BoardCase{"threeInACorner", {"3x", "xx"}, 0, GradeLevel::noSolution},
        // Both white cells are shut in and must light themselves, two lamps beside a 1.
        BoardCase{"clueOneCannotServeBoth", {"1x", "xs"}, 0, GradeLevel::noSolution},
        // A board without white cells is solved by no lamps at all.
        BoardCase{"allBlack", {"s1", "0s"}, 0, GradeLevel::noSolution},
        BoardCase{"allBlackNoClues", {"ss", "ss"}, 1, GradeLevel::propagation}),
    [](const testing::TestParamInfo<BoardCase> &info) { return std::string(info.param.name); });

struct PrintedCase {
    const char *header;
    int solutions;  // counted up to 10
    GradeLevel level;
};

class PrintedPuzzles : public testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedPuzzles, CountAndGradeAsKnown)
{
    const PrintedCase &c = GetParam();
    const PrintedPuzzle *printed = findPrintedPuzzle(c.header);
    ASSERT_NE(printed, nullptr);
    const Puzzle puzzle = puzzleFromCellLines(printed->lines);
    Grid first{};
    EXPECT_EQ(countSolutions(puzzle, 10, &first), c.solutions);
    EXPECT_EQ(gradeDeduction(puzzle).level, c.level) << gradeText(gradeDeduction(puzzle));
    EXPECT_TRUE(ruleFaults(puzzle, puzzle.solutionLamp).empty()) << "stored solution";
    EXPECT_TRUE(ruleFaults(puzzle, first).empty()) << "solution handed back";
    if (c.solutions == 1) {
        EXPECT_EQ(first, puzzle.solutionLamp);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Solver, PrintedPuzzles,
    testing::Values(PrintedCase{"[6-11", 1, GradeLevel::propagation},
                    PrintedCase{"[6-8", 1, GradeLevel::oneLevel},
                    PrintedCase{"[6-6", 1, GradeLevel::oneLevel},
                    PrintedCase{"[8-20", 2, GradeLevel::beyond},
                    PrintedCase{"[10-14", 4, GradeLevel::beyond},
                    PrintedCase{"[12-8", 10, GradeLevel::beyond},
                    PrintedCase{"[14-11", 1, GradeLevel::oneLevel}),
    [](const testing::TestParamInfo<PrintedCase> &info) {
        std::string name = info.param.header + 1;
        name[name.find('-')] = '_';
        return "size" + name;
    });

TEST(Solver, CountStopsAtTheLimit)
{
    const Puzzle puzzle = puzzleFromCellLines(findPrintedPuzzle("[12-8")->lines);
    EXPECT_EQ(countSolutions(puzzle, 1), 1);
    EXPECT_EQ(countSolutions(puzzle, 3), 3);
    EXPECT_EQ(countSolutions(puzzle, 5000), 2854);
}

TEST(Grader, OneLevelPuzzleIsBeyondWithoutTheStep)
{
    const Puzzle puzzle = puzzleFromCellLines(findPrintedPuzzle("[6-8")->lines);
    const Grade rulesOnly = gradeDeduction(puzzle, false);
    EXPECT_EQ(rulesOnly.level, GradeLevel::beyond);
    EXPECT_LT(rulesOnly.decided, rulesOnly.whites);
    const Grade withStep = gradeDeduction(puzzle, true);
    EXPECT_EQ(withStep.level, GradeLevel::oneLevel);
    EXPECT_GE(withStep.probes, 1);
    EXPECT_EQ(withStep.decided, withStep.whites);
}

TEST(Grader, GradeDoesNotDependOnTheSymmetryShown)
{
    // The rules are the same from every side; only the probe count may follow the visiting order.
    for (const char *header : {"[6-8", "[6-11", "[14-11"}) {
        Puzzle puzzle = puzzleFromCellLines(findPrintedPuzzle(header)->lines);
        const GradeLevel level = gradeDeduction(puzzle).level;
        Puzzle turned = puzzleFromRows(cellLinesFromPuzzle(puzzle));
        EXPECT_EQ(gradeDeduction(turned).level, level) << header;
        EXPECT_EQ(countSolutions(turned, 10), countSolutions(puzzle, 10)) << header;
    }
}

}  // namespace
}  // namespace lampiro::tools
