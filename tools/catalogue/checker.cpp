// The catalogue checker: what is wrong with a catalogue file, line by line and puzzle by puzzle.
#include "checker.h"

#include "catalogue_layout.h"
#include "logic/catalogue.h"

#include <algorithm>
#include <map>
#include <set>

namespace lampiro::tools {

namespace {

// Past this many, layout faults are summed up: one missing line shifts everything after it.
constexpr std::size_t maxLayoutFaults = 12;

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string lineName(std::size_t index)
{
    return "line " + std::to_string(index);
}

bool isWholeNumber(std::string_view text)
{
    int value = 0;
    return parseWholeNumber(text, value);
}

// Reads the puzzle whose header is at index header, filling the structure part of the report.
PuzzleReport readPuzzle(const std::vector<std::string> &lines, std::size_t header, int size,
                        std::vector<std::string> &cellLines)
{
    PuzzleReport report;
    report.header = lines[header];
    report.line = static_cast<int>(header);
    report.size = size;
    // Callers reuse one vector for many puzzles, so the previous puzzle's lines must go first.
    cellLines.clear();
    for (int k = 1; k <= size; ++k) {
        const std::size_t index = header + static_cast<std::size_t>(k);
        // With a size 6 header and only two lines after it, this is reached at k = 3: the fault
        // says 2 cell lines, and cellLines holds just those two.
        if (index >= lines.size()) {
            report.structureFaults.push_back("cut short by the end of the file after "
                                             + std::to_string(k - 1) + " cell lines");
            return report;
        }
        const std::string &line = lines[index];
        if (line.size() != static_cast<std::size_t>(size)
            || line.find_first_not_of(cellLetters) != std::string::npos) {
            report.structureFaults.push_back(lineName(index) + " " + quoted(line) + " is not "
                                             + std::to_string(size) + " cell letters");
        }
        // A faulty line is noted but still kept, so that cellLines stays in step with the file:
        // checkFreeLayout skips ahead by its size, and the comparison with a printed puzzle goes
        // by index.
        cellLines.push_back(line);
    }
    // This flag decides whether checkCatalogue builds a board from the lines, so it must stay
    // false for a wrong length, a wrong letter or a size out of range.
    report.wellFormed = report.structureFaults.empty() && size >= 1 && size <= maxBoardSize;
    return report;
}

// Counts each fault but stores only the first maxLayoutFaults, so that the caller can tell how
// many were held back: of 20 faults, 12 are listed and "and 8 more" follows.
void addFault(std::vector<std::string> &faults, std::size_t &layoutFaults, std::string fault)
{
    if (++layoutFaults <= maxLayoutFaults)
        faults.push_back(std::move(fault));
}

// Works in two passes. The first compares lines by position; the second searches for each header,
// so a file shifted by one missing line gets layout faults while its puzzles are still found and
// checked.
void checkBuiltInLayout(const std::vector<std::string> &lines, CatalogueReport &report,
                        std::vector<std::pair<PuzzleReport, std::vector<std::string>>> &puzzles)
{
    const auto &layout = builtInLayout();
    std::size_t layoutFaults = 0;
    // Added directly and not through addFault, so it does not use up one of the 12 places.
    if (lines.size() != layout.size()) {
        report.fileFaults.push_back("the file has " + std::to_string(lines.size())
                                    + " lines, not " + std::to_string(layout.size()));
    }
    // Only the common length is compared; surplus or absent lines at the end show up in the line
    // count above.
    for (std::size_t i = 0; i < std::min(lines.size(), layout.size()); ++i) {
        const ExpectedLine &expected = layout[i];
        if (expected.kind == LineKind::cellLine) {
            // The plan holds no text for cell lines, so here only a header standing in their place
            // is a fault. Wrong letters or lengths are left to readPuzzle in the second pass.
            int size = 0;
            int number = 0;
            if (parsePuzzleHeader(lines[i], size, number)) {
                addFault(report.fileFaults, layoutFaults,
                         lineName(i) + " should be a cell line of " + expected.header
                             + ", found " + quoted(lines[i]));
            }
            continue;
        }
        if (lines[i] != expected.text) {
            addFault(report.fileFaults, layoutFaults,
                     lineName(i) + " should be " + quoted(expected.text) + ", found "
                         + quoted(lines[i]));
        }
    }
    if (layoutFaults > maxLayoutFaults) {
        report.fileFaults.push_back("and " + std::to_string(layoutFaults - maxLayoutFaults)
                                    + " more misplaced lines");
    }

    // Puzzles are found the way the game finds them: the first line equal to the header.
    std::vector<std::string> cellLines;
    for (const ExpectedLine &expected : layout) {
        if (expected.kind != LineKind::header)
            continue;
        int size = 0;
        int number = 0;
        parsePuzzleHeader(expected.header, size, number);
        const auto found = std::find(lines.begin(), lines.end(), expected.header);
        if (found == lines.end()) {
            PuzzleReport missing;
            missing.header = expected.header;
            missing.size = size;
            missing.structureFaults.push_back("header missing");
            // The missing puzzle still gets a report, whose structure fault makes it count as
            // failing in the summary.
            puzzles.emplace_back(missing, std::vector<std::string>{});
            continue;
        }
        PuzzleReport puzzle = readPuzzle(lines, static_cast<std::size_t>(found - lines.begin()),
                                         size, cellLines);
        if (const PrintedPuzzle *printed = findPrintedPuzzle(expected.header)) {
            puzzle.printed = true;
            // Both lengths are tested because cellLines is shorter when the file ends early, which
            // readPuzzle has already noted as a fault.
            for (std::size_t k = 0; k < printed->lines.size() && k < cellLines.size(); ++k) {
                if (cellLines[k] != printed->lines[k]) {
                    puzzle.structureFaults.push_back(
                        "cell line " + std::to_string(k + 1) + " " + quoted(cellLines[k])
                        + " differs from the printed " + quoted(printed->lines[k]));
                }
            }
            // readPuzzle set the flag before this comparison, so a difference from the print has
            // to clear it here; the puzzle is then neither solved nor graded.
            puzzle.wellFormed = puzzle.wellFormed && puzzle.structureFaults.empty();
        }
        puzzles.emplace_back(puzzle, cellLines);
    }
}

// Walks the file once, each branch moving i past the lines it has used, and calls a line stray
// when no branch takes it. Separators are accepted anywhere, and a count line need only be a
// number: it is not compared with the puzzles that follow.
void checkFreeLayout(const std::vector<std::string> &lines, CatalogueReport &report,
                     std::vector<std::pair<PuzzleReport, std::vector<std::string>>> &puzzles)
{
    std::set<std::string> headers;
    std::vector<std::string> cellLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        int size = 0;
        int number = 0;
        if (line == "[")
            continue;
        if (parseSizeLine(line, size)) {
            // The count line is used up together with its size line. When it is absent, i stays
            // put so that the next line is judged on its own.
            if (i + 1 >= lines.size() || !isWholeNumber(lines[i + 1]))
                report.fileFaults.push_back(lineName(i) + " " + quoted(line) + " has no count line after it");
            else
                ++i;
            continue;
        }
        if (parsePuzzleHeader(line, size, number)) {
            // A repeated header is a fault of the file, but its puzzle is still read and checked
            // below.
            if (!headers.insert(line).second)
                report.fileFaults.push_back(lineName(i) + ": header " + quoted(line) + " again");
            PuzzleReport puzzle = readPuzzle(lines, i, size, cellLines);
            i += cellLines.size();
            puzzles.emplace_back(puzzle, cellLines);
            continue;
        }
        report.fileFaults.push_back(lineName(i) + " " + quoted(line) + " is a stray line");
    }
    if (puzzles.empty())
        report.fileFaults.push_back("the file holds no puzzle");
}

}  // namespace

// Gathers the reasons why this puzzle fails; an empty result means that it passes. The limit must
// be the one its solutions were counted with, or the wording below would be wrong.
std::vector<std::string> PuzzleReport::failures(int solutionLimit) const
{
    std::vector<std::string> result;
    for (const std::string &fault : structureFaults)
        result.push_back("structure: " + fault);
    for (const std::string &fault : ruleFaults)
        result.push_back("stored solution: " + fault);
    if (!duplicateOf.empty())
        result.push_back("equal to " + duplicateOf + " under a symmetry of the square");
    // A malformed puzzle was never solved or graded, so the fields tested below hold no results
    // for it. A printed puzzle is exempt from these demands, but its stored solution and
    // duplicates have been reported above.
    if (!wellFormed || printed)
        return result;
    // A count that reaches the limit is only a lower bound. With a limit of 10, a count of 10
    // reads "at least 10", 3 reads "has 3 solutions", and 1 adds nothing.
    if (solutions == 0)
        result.push_back("has no solution");
    else if (solutions >= solutionLimit && solutionLimit > 1)
        result.push_back("has at least " + std::to_string(solutions) + " solutions");
    else if (solutions > 1)
        result.push_back("has " + std::to_string(solutions) + " solutions");
    // Two levels are accepted, propagation and oneLevel; any other grade is a failure.
    if (grade.level != GradeLevel::propagation && grade.level != GradeLevel::oneLevel)
        result.push_back("deduction: " + gradeText(grade));
    if (!hasSymmetry(symmetries, Symmetry::halfTurn()))
        result.push_back("black cells are not symmetric under the half turn");
    return result;
}

bool CatalogueReport::passed() const
{
    return fileFaults.empty()
        && std::all_of(puzzles.begin(), puzzles.end(), [this](const PuzzleReport &puzzle) {
               return puzzle.failures(solutionLimit).empty();
           });
}

// Expects a board built from well-formed cell lines and sets wellFormed without testing it. The
// header, line and printed flag are not known here and stay with the caller.
PuzzleReport checkPuzzle(const Puzzle &puzzle, int solutionLimit)
{
    PuzzleReport report;
    report.size = puzzle.boardSize;
    report.wellFormed = true;
    // Tests the lamps stored in the puzzle, apart from the count of solutions below, so a wrong
    // stored solution shows up even when the puzzle has exactly one.
    report.ruleFaults = ruleFaults(puzzle, puzzle.solutionLamp);
    report.solutions = countSolutions(puzzle, solutionLimit);
    report.grade = gradeDeduction(puzzle);
    report.symmetries = blackCellSymmetries(puzzle);
    return report;
}

// Checks the raw text, then the layout, then each puzzle's board. A fault does not end the run, so
// one report covers the faults of all three stages.
CatalogueReport checkCatalogue(std::string_view text, const CheckOptions &options)
{
    CatalogueReport report;
    // Kept in the report because failures(), passed() and formatReport later need the limit that
    // was used for counting.
    report.solutionLimit = options.solutionLimit;
    if (text.find('\r') != std::string_view::npos)
        report.fileFaults.push_back("the file has CR line endings; lines end in LF alone");
    // The test for empty text comes first because back() on an empty view is undefined.
    if (!text.empty() && text.back() != '\n')
        report.fileFaults.push_back("the last line has no newline");
    const std::vector<std::string> lines = catalogueLinesFromText(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Accepts codes 33 to 126. A byte above 127 is negative where char is signed and too large
        // where it is unsigned, so it is refused either way.
        const bool plain = !lines[i].empty()
            && std::all_of(lines[i].begin(), lines[i].end(), [](char c) { return c > ' ' && c < 127; });
        if (!plain)
            report.fileFaults.push_back(lineName(i) + " is empty or holds a blank or non-ASCII character");
    }

    std::vector<std::pair<PuzzleReport, std::vector<std::string>>> found;
    if (options.builtInLayout)
        checkBuiltInLayout(lines, report, found);
    else
        checkFreeLayout(lines, report, found);

    std::map<std::string, std::string> seen;  // canonical key -> header
    for (auto &[puzzle, cellLines] : found) {
        if (puzzle.wellFormed) {
            const Puzzle board = puzzleFromCellLines(cellLines);
            // Only the results are copied over, because puzzle already holds the header, line
            // number and printed flag, which this second report lacks.
            PuzzleReport checked = checkPuzzle(board, options.solutionLimit);
            puzzle.ruleFaults = checked.ruleFaults;
            puzzle.solutions = checked.solutions;
            puzzle.grade = checked.grade;
            puzzle.symmetries = checked.symmetries;
            // emplace keeps the first entry for a key, so of three equal puzzles the second and
            // the third both name the first. Malformed puzzles never enter the map.
            const auto [place, added] = seen.emplace(canonicalKey(board), puzzle.header);
            if (!added)
                puzzle.duplicateOf = place->second;
        }
        report.puzzles.push_back(puzzle);
    }
    return report;
}

std::string symmetryText(int symmetries)
{
    const auto has = [symmetries](Symmetry s) { return hasSymmetry(symmetries, s); };
    std::vector<std::string> names;
    // A quarter turn done twice is a half turn, so only the stronger of the two is named.
    if (has(Symmetry::quarterTurnA()) && has(Symmetry::quarterTurnB()))
        names.emplace_back("quarter turn");
    else if (has(Symmetry::halfTurn()))
        names.emplace_back("half turn");
    if (has(Symmetry::transposition()))
        names.emplace_back("diagonal");
    if (has(Symmetry::antiDiagonal()))
        names.emplace_back("anti-diagonal");
    if (has(Symmetry::verticalFlip()))
        names.emplace_back("top-bottom");
    if (has(Symmetry::horizontalFlip()))
        names.emplace_back("left-right");
    if (names.empty())
        return "none";
    std::string text = names[0];
    for (std::size_t i = 1; i < names.size(); ++i)
        text += ", " + names[i];
    return text;
}

std::string formatReport(const CatalogueReport &report)
{
    // Pads but never cuts: a text longer than its column pushes the rest of the line to the right.
    const auto pad = [](std::string text, std::size_t width) {
        if (text.size() < width)
            text.append(width - text.size(), ' ');
        return text;
    };
    std::string out;
    std::size_t failing = 0;
    for (const PuzzleReport &puzzle : report.puzzles) {
        out += pad(puzzle.header, 7) + " " + pad(puzzle.printed ? "printed" : "new", 8);
        if (!puzzle.wellFormed) {
            out += "malformed\n";
        } else {
            std::string solutions = std::to_string(puzzle.solutions);
            // The same test as in failures(), so the table shows ">=" where the fault says "at
            // least".
            if (puzzle.solutions >= report.solutionLimit && report.solutionLimit > 1)
                solutions = ">=" + solutions;
            out += pad("line " + std::to_string(puzzle.line), 9) + " "
                + pad(puzzle.ruleFaults.empty() ? "solution ok" : "solution BAD", 13)
                + pad("solutions " + solutions, 15) + pad(gradeText(puzzle.grade), 36)
                + symmetryText(puzzle.symmetries) + "\n";
        }
        // Asked for malformed puzzles as well, so their structure faults appear under the short
        // line.
        const std::vector<std::string> failures = puzzle.failures(report.solutionLimit);
        failing += failures.empty() ? 0 : 1;
        for (const std::string &failure : failures)
            out += "    FAULT " + puzzle.header + ": " + failure + "\n";
    }
    for (const std::string &fault : report.fileFaults)
        out += "FAULT " + fault + "\n";
    // The summary must stay the last line, and fault lines must contain "FAULT", because
    // catalogue_check picks its --quiet output by these two marks.
    out += std::to_string(report.puzzles.size()) + " puzzles, " + std::to_string(failing)
        + " failing, " + std::to_string(report.fileFaults.size()) + " file faults: "
        + (report.passed() ? "passed" : "FAILED") + "\n";
    return out;
}

}  // namespace lampiro::tools
