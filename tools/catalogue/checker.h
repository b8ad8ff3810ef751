// Checking a catalogue file: its layout, and per puzzle its cells, stored solution, number of
// solutions, deduction grade and symmetry, and that no two puzzles are the same.
#pragma once

#include "puzzle.h"
#include "solver.h"

#include <string>
#include <string_view>
#include <vector>

namespace lampiro::tools {

struct CheckOptions {
    // true: the file must have the built-in catalogue's exact layout, and the printed puzzles
    // must be unchanged; false: any sequence of separators, size and count lines and puzzles.
    bool builtInLayout = true;
    int solutionLimit = 10;  // solutions are counted up to this number
};

struct PuzzleReport {
    std::string header;
    int line = -1;  // 0-based index of the header line
    int size = 0;
    bool printed = false;  // one of the fifteen printed puzzles (built-in layout only)
    bool wellFormed = false;
    std::vector<std::string> structureFaults;
    std::vector<std::string> ruleFaults;  // of the stored solution
    int solutions = 0;  // up to the limit
    Grade grade;
    int symmetries = 0;  // as blackCellSymmetries
    std::string duplicateOf;  // header of an earlier puzzle equal under a symmetry, if any

    // Why this puzzle fails the check; empty when it passes. Printed puzzles may have more than
    // one solution and any grade; every other puzzle must be unique, solvable with at most the
    // one-level step and symmetric under the half turn.
    std::vector<std::string> failures(int solutionLimit) const;
};

struct CatalogueReport {
    int solutionLimit = 10;
    std::vector<std::string> fileFaults;  // layout and line faults, each naming its line
    std::vector<PuzzleReport> puzzles;

    bool passed() const;
};

// Checks one puzzle's stored solution, solutions, grade and symmetry. Needs a well-formed
// puzzle; leaves header, line, printed and duplicateOf empty.
PuzzleReport checkPuzzle(const Puzzle &puzzle, int solutionLimit);

// Checks a whole catalogue text. Duplicates are looked for among all well-formed puzzles.
CatalogueReport checkCatalogue(std::string_view text, const CheckOptions &options);

// The symmetries as words: "half turn", "quarter turn", "diagonal", ... or "none".
std::string symmetryText(int symmetries);

// One line per puzzle, then the faults, then a summary line ending in "passed" or "FAILED".
std::string formatReport(const CatalogueReport &report);

}  // namespace lampiro::tools
