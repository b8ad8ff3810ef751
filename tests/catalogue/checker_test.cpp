// The checker on the built-in catalogue and on copies of it broken in one way each.
#include "catalogue_layout.h"
#include "checker.h"
#include "text_file.h"

#include "logic/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>

namespace lampiro::tools {
namespace {

using Lines = std::vector<std::string>;

// A failed read is only recorded, since ASSERT_TRUE cannot be used in a function that returns a
// value; the caller then goes on with whatever text holds.
Lines builtInLines()
{
    std::string text;
    EXPECT_TRUE(readTextFile(LAMPIRO_CATALOGUE_FILE, text));
    return catalogueLinesFromText(text);
}

// Matches whole lines only. An absent line gives lines.size(), so callers that index with the
// result or step on from it need a header that is really in the file.
std::size_t indexOf(const Lines &lines, const std::string &line)
{
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Every fault the report names, file faults and puzzle failures alike, one string each.
std::vector<std::string> allFaults(const CatalogueReport &report)
{
    std::vector<std::string> faults = report.fileFaults;
    for (const PuzzleReport &puzzle : report.puzzles) {
        for (const std::string &failure : puzzle.failures(report.solutionLimit))
            faults.push_back(puzzle.header + ": " + failure);
    }
    return faults;
}

// The part must lie within one fault; it is not matched across two neighbouring strings.
bool mentions(const std::vector<std::string> &faults, const std::string &part)
{
    return std::any_of(faults.begin(), faults.end(),
                       [&part](const std::string &fault) { return fault.find(part) != std::string::npos; });
}

TEST(Checker, BuiltInCatalogueMatchesTheLayoutAndPasses)
{
    std::string text;
    ASSERT_TRUE(readTextFile(LAMPIRO_CATALOGUE_FILE, text));
    const CatalogueReport report = checkCatalogue(text, {});
    // Compared with an empty list instead of asking empty(), so that a failure prints the faults
    // themselves.
    EXPECT_EQ(allFaults(report), std::vector<std::string>{});
    EXPECT_TRUE(report.passed());
    ASSERT_EQ(report.puzzles.size(), 65u);
    // The eleven 6 x 6 puzzles and one each of sizes 8, 10, 12 and 14 make 15; the other 50 are
    // held to the stricter checks further down.
    EXPECT_EQ(std::count_if(report.puzzles.begin(), report.puzzles.end(),
                            [](const PuzzleReport &p) { return p.printed; }),
              15);

    // The printed puzzles stay as set, more than one solution and all: reported, not failed.
    for (const auto &[printedHeader, solutions] : {std::pair{"[8-20", 2}, {"[10-14", 4}, {"[12-8", 10}}) {
        // A named copy: clang 14 does not let a lambda capture a structured binding.
        const std::string header = printedHeader;
        const auto found = std::find_if(report.puzzles.begin(), report.puzzles.end(),
                                        [&](const PuzzleReport &p) { return p.header == header; });
        // found is dereferenced next, so a missing header has to end the test here.
        ASSERT_NE(found, report.puzzles.end());
        EXPECT_TRUE(found->printed);
        // For [12-8 the 10 is where counting stops, not the true number: the solver test counts
        // 2854 under a higher limit.
        EXPECT_EQ(found->solutions, solutions) << header;
    }
    for (const PuzzleReport &puzzle : report.puzzles) {
        if (puzzle.printed)
            continue;
        EXPECT_EQ(puzzle.solutions, 1) << puzzle.header;
        // Either grade will do, but a puzzle graded beyond or noSolution fails.
        EXPECT_TRUE(puzzle.grade.level == GradeLevel::propagation
                    || puzzle.grade.level == GradeLevel::oneLevel) << puzzle.header;
    }
    // The spread: within each size some puzzles fall to the rules alone and some need the step.
    for (const Section &section : builtInSections) {
        // Counted afresh for each size. Printed puzzles are not skipped here, so [6-11
        // (propagation) and [6-8 (one level) both count for size 6.
        int propagation = 0;
        int oneLevel = 0;
        for (const PuzzleReport &puzzle : report.puzzles) {
            if (puzzle.size != section.size)
                continue;
            propagation += puzzle.grade.level == GradeLevel::propagation ? 1 : 0;
            oneLevel += puzzle.grade.level == GradeLevel::oneLevel ? 1 : 0;
        }
        EXPECT_GT(propagation, 0) << section.size;
        EXPECT_GT(oneLevel, 0) << section.size;
    }
}

// One way to spoil the catalogue. breakIt edits the lines in place, while the last two members
// change how they are joined into text, for faults that no edit of a line can produce. Their
// defaults let most cases stop after fault.
struct BrokenCase {
    const char *name;
    std::function<void(Lines &)> breakIt;
    const char *fault;  // part of the fault the checker must name
    bool withFinalNewline = true;
    const char *lineEnd = "\n";
};

// Empty on purpose: it only ties the parameter type to the TEST_P below.
class BrokenCatalogues : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogues, FailWithTheFaultNamed)
{
    const BrokenCase &c = GetParam();
    // Read anew for every case, so no damage carries over from one to the next.
    Lines lines = builtInLines();
    c.breakIt(lines);
    std::string text;
    // Each line gets lineEnd, the last one only if withFinalNewline is set: lines a and b without
    // it become "a\nb".
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() || c.withFinalNewline ? c.lineEnd : "");
    const CatalogueReport report = checkCatalogue(text, {});
    EXPECT_FALSE(report.passed());
    // One matching fault is enough. A single break may raise several, as when a removed line
    // shifts all those after it.
    EXPECT_TRUE(mentions(allFaults(report), c.fault)) << testing::PrintToString(allFaults(report));
}

// A copy of the cell lines of the puzzle under header, mirrored in the main diagonal.
Lines transposedCells(const Lines &lines, const std::string &header)
{
    const std::size_t at = indexOf(lines, header);
    int size = 0;
    int number = 0;
    parsePuzzleHeader(header, size, number);
    // The size read from the header says how many lines belong to the puzzle: "[10-2" gives 10, so
    // the ten lines after the header are copied.
    const Lines cells(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                      lines.begin() + static_cast<std::ptrdiff_t>(at) + 1 + size);
    // The spaces are placeholders; as the board is square, the loop overwrites every one of them.
    Lines turned(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), ' '));
    for (std::size_t x = 0; x < cells.size(); ++x) {
        for (std::size_t y = 0; y < cells.size(); ++y)
            turned[y][x] = cells[x][y];
    }
    return turned;
}

// Overwrites the lines after the header and leaves the header itself. The new cells must be of the
// same size as the old, as with [10-1 and [10-2, or the lines of the next puzzle are hit or old
// ones remain.
void replaceCells(Lines &lines, const std::string &header, const Lines &cells)
{
    std::copy(cells.begin(), cells.end(),
              lines.begin() + static_cast<std::ptrdiff_t>(indexOf(lines, header)) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Checker, BrokenCatalogues,
    testing::Values(
        BrokenCase{"cellLineMissing",
                   [](Lines &l) {
                       // Removes the fourth cell line of the puzzle, leaving 707 of 708 lines.
                       l.erase(l.begin() + static_cast<std::ptrdiff_t>(indexOf(l, "[10-3")) + 4);
                   },
                   "the file has 707 lines"},
        BrokenCase{"cellLineTooShort",
                   [](Lines &l) { l[indexOf(l, "[12-2") + 3].pop_back(); }, "is not 12 cell letters"},
        BrokenCase{"unknownLetter",
                   [](Lines &l) { l[indexOf(l, "[8-5") + 1][0] = 'S'; }, "is not 8 cell letters"},
        BrokenCase{"strayLineGone",
                   [](Lines &l) {
                       // Faults number lines from 0, like the vector. The "x" stands at index 24,
                       // just above [6-8; once it is erased the header moves up to 24, where the
                       // checker still expects "x".
                       l.erase(l.begin() + static_cast<std::ptrdiff_t>(indexOf(l, "[6-8")) - 1);
                   },
                   "line 24 should be \"x\""},
        BrokenCase{"headersSwapped",
                   [](Lines &l) { std::swap(l[indexOf(l, "[14-3")], l[indexOf(l, "[14-2")]); },
                   "should be \"[14-3\""},
        BrokenCase{"countWrong", [](Lines &l) { l[83] = "19"; }, "line 83 should be \"20\""},
        BrokenCase{"printedPuzzleAltered",
                   [](Lines &l) { l[indexOf(l, "[6-4") + 1] = "sxoxxx"; }, "differs from the printed"},
        BrokenCase{"carriageReturns", [](Lines &) {}, "CR line endings", true, "\r\n"},
        BrokenCase{"noFinalNewline", [](Lines &) {}, "no newline", false},
        BrokenCase{"storedLampMissing",
                   [](Lines &l) {
                       // Relies on the first cell line of [10-9 holding a lamp: without an 'o',
                       // find would give npos and the write would fall outside the string.
                       std::string &line = l[indexOf(l, "[10-9") + 1];
                       line[line.find('o')] = 'x';
                   },
                   "is not lit"},
        BrokenCase{"storedLampsLightEachOther",
                   [](Lines &l) {
                       // A second lamp beside a stored one in the same column.
                       const std::size_t at = indexOf(l, "[14-8");
                       for (std::size_t k = at + 1; k <= at + 14; ++k) {
                           // "ox" is a lamp with a plain white cell next to it, so making it "oo"
                           // puts two lamps side by side with no black cell between.
                           const auto pos = l[k].find("ox");
                           if (pos != std::string::npos) {
                               l[k][pos + 1] = 'o';
                               // Stops after one pair. If no line held "ox", the catalogue would
                               // stay whole and the case would fail.
                               return;
                           }
                       }
                   },
                   "light each other"},
        BrokenCase{"duplicateUnderSymmetry",
                   [](Lines &l) { replaceCells(l, "[10-1", transposedCells(l, "[10-2")); },
                   "[10-1: equal to [10-2 under a symmetry"}),
    [](const testing::TestParamInfo<BrokenCase> &info) { return std::string(info.param.name); });

struct FreeCase {
    const char *name;
    const char *text;
    const char *fault;  // empty: the file passes
};

// Empty like BrokenCatalogues, carrying only the parameter type.
class FreeFiles : public testing::TestWithParam<FreeCase> {};

TEST_P(FreeFiles, NewPuzzlesMustBeUniqueGradedAndSymmetric)
{
    const FreeCase &c = GetParam();
    CheckOptions options;
    // These texts hold a puzzle or two of their own, which the fixed layout of the built-in
    // catalogue would reject.
    options.builtInLayout = false;
    const CatalogueReport report = checkCatalogue(c.text, options);
    const std::vector<std::string> faults = allFaults(report);
    // Wrapped in std::string so that the characters are tested and not the pointer.
    if (std::string(c.fault).empty()) {
        EXPECT_EQ(faults, std::vector<std::string>{});
    } else {
        EXPECT_FALSE(report.passed());
        EXPECT_TRUE(mentions(faults, c.fault)) << testing::PrintToString(faults);
    }
}

// In "ox", "xo" either diagonal pair of lamps lights the board, so it has two solutions and
// deduction cannot choose: one text serves two cases. In "0x", "xo" the 0 bars both its
// neighbours, which leaves one solution, but the black corner has no partner under the half turn.
INSTANTIATE_TEST_SUITE_P(
    Checker, FreeFiles,
    testing::Values(
        FreeCase{"uniqueAndSymmetric", "[\n#3\n1\n[3-1\nxox\no4o\nxox\n[\n", ""},
        FreeCase{"twoSolutions", "[2-1\nox\nxo\n", "has 2 solutions"},
        FreeCase{"beyondTheStep", "[2-1\nox\nxo\n", "deduction: beyond one level"},
        FreeCase{"noSolution", "[2-1\n3x\nxx\n", "has no solution"},
        FreeCase{"notSymmetric", "[2-1\n0x\nxo\n", "not symmetric under the half turn"},
        FreeCase{"strayLine", "[2-1\nox\nxo\nhello\n", "\"hello\" is a stray line"},
        // The game finds no section under a size line spelled otherwise.
        FreeCase{"sizeLineWithALeadingZero", "[\n#03\n1\n[3-1\nxox\no4o\nxox\n[\n", "\"#03\" is a stray line"},
        FreeCase{"headerTwice", "[2-1\nox\nxo\n[2-1\nxo\nox\n", "header \"[2-1\" again"},
        FreeCase{"cutShort", "[3-1\nxox\no4o\n", "cut short"}),
    [](const testing::TestParamInfo<FreeCase> &info) { return std::string(info.param.name); });

TEST(Checker, ReportNamesEveryPuzzleAndEndsWithTheVerdict)
{
    CheckOptions options;
    options.builtInLayout = false;
    // The first puzzle fails for its two solutions and the second for its lone black corner, so
    // the report has a fault to print for each.
    const std::string out = formatReport(checkCatalogue("[2-1\nox\nxo\n[2-2\n0x\nxo\n", options));
    // The header is the first line of the text, and lines count from 0.
    EXPECT_NE(out.find("[2-1    new     line 0"), std::string::npos) << out;
    EXPECT_NE(out.find("FAULT [2-2: black cells are not symmetric"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("FAILED\n")) << out;
}

TEST(Puzzle, SymmetriesAreFoundAndKeysMatchUnderEachOfThem)
{
    // Turned by 180 degrees, the first row "s1xx" becomes the last, "xx1s". The diagonal would
    // move the 1 to the second row's first cell, which is white, so only the half turn is left.
    const Puzzle puzzle = puzzleFromRows({"s1xx", "xxxx", "xxxx", "xx1s"});
    EXPECT_EQ(symmetryText(blackCellSymmetries(puzzle)), "half turn");
    const std::string key = canonicalKey(puzzle);
    for (int s = 0; s < 8; ++s) {
        // Rebuild the puzzle from the key of symmetry s: it is the same puzzle turned.
        const std::string cells = cellKey(puzzle, Symmetry(s));
        Lines turnedLines;
        for (std::size_t x = 0; x < 4; ++x)
            turnedLines.push_back(cells.substr(x * 4, 4));
        EXPECT_EQ(canonicalKey(puzzleFromCellLines(turnedLines)), key) << s;
    }
    // With no black cells every symmetry holds. The text leaves the half turn out when the quarter
    // turn is named, since two quarter turns make one.
    EXPECT_EQ(symmetryText(blackCellSymmetries(puzzleFromRows({"xx", "xx"}))),
              "quarter turn, diagonal, anti-diagonal, top-bottom, left-right");
    // Only the main diagonal keeps a single black corner in its place.
    EXPECT_EQ(symmetryText(blackCellSymmetries(puzzleFromRows({"sx", "xx"}))), "diagonal");
}

}  // namespace
}  // namespace lampiro::tools
