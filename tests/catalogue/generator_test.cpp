// The generator: fixed seeds give puzzles that pass the checker's per-puzzle checks at the
// grade asked for, the same puzzle every time, on every platform.
#include "catalogue_layout.h"
#include "checker.h"
#include "generator.h"

#include <gtest/gtest.h>

namespace lampiro::tools {
namespace {

// grade is written as on a recipe line and goes through parseGradeTarget, so these cases exercise
// the parser too.
struct GenerateCase {
    int size;
    std::uint64_t seed;
    const char *grade;
};

class GeneratedPuzzles : public testing::TestWithParam<GenerateCase> {};

TEST_P(GeneratedPuzzles, PassTheCheckerAtTheGradeAskedFor)
{
    const GenerateCase &c = GetParam();
    GeneratorOptions options;
    options.size = c.size;
    options.seed = c.seed;
    // Fills in oneLevel and minProbes, which steer both the generator and the checks below, so
    // nothing after this makes sense if it fails.
    ASSERT_TRUE(parseGradeTarget(c.grade, options));
    const GeneratedPuzzle generated = generatePuzzle(options);
    ASSERT_TRUE(generated.found);
    const Puzzle &puzzle = generated.puzzle;
    EXPECT_EQ(puzzle.boardSize, c.size);

    // Counting up to 10 instead of 1 is what lets a second solution show; failures() is given the
    // same limit.
    const PuzzleReport report = checkPuzzle(puzzle, 10);
    EXPECT_EQ(report.failures(10), std::vector<std::string>{});
    EXPECT_EQ(report.solutions, 1);
    if (options.oneLevel) {
        EXPECT_EQ(report.grade.level, GradeLevel::oneLevel);
        // The number in the grade is a minimum: "one-level:4" accepts four probes or more.
        EXPECT_GE(report.grade.probes, options.minProbes);
    } else {
        EXPECT_EQ(report.grade.level, GradeLevel::propagation);
    }

    // Clues only where the deduction needs them: some black cells carry none.
    int plainBlack = 0;
    // Board cells are numbered from 1 to the size, not from 0.
    for (int x = 1; x <= c.size; ++x) {
        for (int y = 1; y <= c.size; ++y)
            plainBlack += puzzle.cellCode[x][y] == cellCodes::black ? 1 : 0;
    }
    EXPECT_GT(plainBlack, 0);

    // Written out and read back, the letters give the same puzzle.
    EXPECT_EQ(cellLinesFromPuzzle(puzzleFromCellLines(cellLinesFromPuzzle(puzzle))),
              cellLinesFromPuzzle(puzzle));
}

INSTANTIATE_TEST_SUITE_P(Generator, GeneratedPuzzles,
                         testing::Values(GenerateCase{6, 7, "propagation"},
                                         GenerateCase{8, 42, "one-level"},
                                         GenerateCase{10, 42, "propagation"},
                                         GenerateCase{12, 5, "one-level:4"},
                                         GenerateCase{14, 42, "one-level:2"}),
                         [](const testing::TestParamInfo<GenerateCase> &info) {
                             std::string grade = info.param.grade;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "one-level:4" at size 12 becomes size12_onelevel4.
                             std::erase_if(grade, [](char c) { return c == '-' || c == ':'; });
                             return "size" + std::to_string(info.param.size) + "_" + grade;
                         });

TEST(Generator, SameOptionsGiveTheSamePuzzleAndSeedsDiffer)
{
    GeneratorOptions options;
    options.size = 10;
    options.seed = 1234;
    const auto first = cellLinesFromPuzzle(generatePuzzle(options).puzzle);
    // The second call starts again from the same options, so a match shows that no state is left
    // over from the first.
    EXPECT_EQ(cellLinesFromPuzzle(generatePuzzle(options).puzzle), first);
    options.seed = 1235;
    EXPECT_NE(cellLinesFromPuzzle(generatePuzzle(options).puzzle), first);
}

TEST(Generator, RandomNumbersAreTheSameEverywhere)
{
    // SplitMix64's published first outputs for seed 0: the catalogue's rebuild depends on them.
    ToolRandom random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ULL);
    // below(7) must stay within 0 to 6. The ASSERTs end the loop at the first value outside,
    // sparing up to a thousand repeats.
    ToolRandom small(99);
    for (int i = 0; i < 1000; ++i) {
        const int value = small.below(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
    }
}

TEST(Generator, GradeTargetsReadAndWriteAlike)
{
    struct Case {
        const char *text;
        bool valid;
        bool oneLevel;
        int minProbes;
    };
    // A bare "one-level" means at least one probe and is written back without ":1", so no valid
    // row may spell that out. In the invalid rows the last two values are never read.
    const Case cases[] = {
        {"propagation", true, false, 1}, {"one-level", true, true, 1},
        {"one-level:5", true, true, 5},  {"one-level:", false, false, 0},
        {"one-level:x", false, false, 0}, {"two-level", false, false, 0},
        {"", false, false, 0},
    };
    for (const Case &c : cases) {
        GeneratorOptions options;
        ASSERT_EQ(parseGradeTarget(c.text, options), c.valid) << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(options.oneLevel, c.oneLevel) << c.text;
        EXPECT_EQ(options.minProbes, c.minProbes) << c.text;
        EXPECT_EQ(gradeTargetText(options), c.text);
    }
}

TEST(Recipe, ReadsEntriesAndNamesTheBadLine)
{
    std::vector<RecipeEntry> entries;
    std::string error;
    // The comment and the blank line yield no entry, so exactly one is expected.
    ASSERT_TRUE(parseRecipe("# comment\n\n[8-19 seed=8019 grade=one-level:3 black=22\n", entries, error))
        << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].options.size, 8);
    EXPECT_EQ(entries[0].options.seed, 8019u);
    EXPECT_EQ(entries[0].options.blackPercent, 22);
    // Written back, the entry must match its source line in the order of the keys as well as in
    // their values.
    EXPECT_EQ(recipeLine(entries[0]), "[8-19 seed=8019 grade=one-level:3 black=22");

    // In turn: no seed, an unknown grade, a header without its bracket, and an unknown key.
    for (const char *bad : {"[8-19 grade=propagation\n", "[8-19 seed=1 grade=hard\n",
                            "8-19 seed=1 grade=propagation\n", "[8-19 seed=1 grade=propagation colour=red\n"}) {
        // The comment put in front makes the bad line the second. Recipe lines count from 1 and
        // comments count too, unlike the catalogue faults, which start at 0.
        EXPECT_FALSE(parseRecipe(std::string("# first\n") + bad, entries, error)) << bad;
        EXPECT_NE(error.find("recipe line 2"), std::string::npos) << error;
    }
}

TEST(Recipe, RebuildRefusesAPrintedHeaderAndAMissingOne)
{
    // Only the header is set; the options keep their defaults, as both rebuilds are expected to be
    // refused.
    std::vector<RecipeEntry> entries(1);
    entries[0].header = "[8-20";
    EXPECT_FALSE(rebuildCatalogue(entries).ok);
    // [8-19 is not a printed puzzle, so it may stand in a recipe, but alone it leaves gaps; the
    // error has to name [8-18 as missing.
    entries[0].header = "[8-19";
    const RebuiltCatalogue partial = rebuildCatalogue(entries);
    EXPECT_FALSE(partial.ok);
    EXPECT_NE(partial.error.find("[8-18"), std::string::npos) << partial.error;
}

}  // namespace
}  // namespace lampiro::tools
