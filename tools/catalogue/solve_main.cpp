// catalogue_solve: counts the solutions of one puzzle, grades it and prints a solution.
#include "checker.h"
#include "text_file.h"

#include "logic/catalogue.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Loads one puzzle, either a file of its own or an entry picked from a catalogue, and prints what
// the solver finds out about it. Both ways of input end in the same list of cell lines, which must
// pass cellLinesAreWellFormed before the board is built. Counting, grading and the symmetry test
// then read the same unchanged puzzle, and nothing goes to standard output until the input has
// been accepted.
constexpr const char *usage =
    "usage: catalogue_solve [--limit=N] FILE [HEADER]\n"
    "  FILE holds one puzzle as its cell lines, or, with HEADER (e.g. \"[10-7\"), is a catalogue\n"
    "  and the puzzle under that header is taken. Prints the number of solutions (counted up to\n"
    "  N, default 2), the deduction grade and the first solution in catalogue letters.\n"
    "  Exits 0 when the puzzle has exactly one solution, 1 otherwise, 2 on a usage error.\n";

}  // namespace

int main(int argc, char **argv)
{
    using namespace lampiro;
    using namespace lampiro::tools;
    // Two is the smallest limit that can tell a unique solution from several.
    int limit = 2;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--limit=", 0) == 0) {
            if (!parseWholeNumber(std::string_view(argument).substr(8), limit) || limit < 1) {
                std::cerr << usage;
                return 2;
            }
        } else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
            std::cerr << usage;
            return 2;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.empty() || positional.size() > 2) {
        std::cerr << usage;
        return 2;
    }
    std::string text;
    if (!readTextFile(positional[0], text)) {
        std::cerr << "catalogue_solve: cannot read " << positional[0] << "\n";
        return 2;
    }
    std::vector<std::string> lines = catalogueLinesFromText(text);
    if (positional.size() == 2) {
        const auto header = std::find(lines.begin(), lines.end(), positional[1]);
        // Stays 0 if the header line does not parse, which the size test below then rejects.
        int size = 0;
        int number = 0;
        if (header != lines.end())
            parsePuzzleHeader(*header, size, number);
        // The distance to the end includes the header line itself, so a puzzle of size 10 needs at
        // least 11 lines from there.
        if (header == lines.end() || size < 1 || lines.end() - header <= size) {
            std::cerr << "catalogue_solve: no complete puzzle " << positional[1] << " in "
                      << positional[0] << "\n";
            return 2;
        }
        lines.assign(header + 1, header + 1 + size);
    } else {
        // The number of lines is taken as the board size, so a blank line left in would make a
        // good puzzle fail the check.
        std::erase(lines, std::string());
    }
    if (!cellLinesAreWellFormed(lines)) {
        std::cerr << "catalogue_solve: the puzzle must be N lines of N cell letters (s 0-4 x o)\n";
        return 2;
    }
    const Puzzle puzzle = puzzleFromCellLines(lines);
    Grid solution{};
    const int solutions = countSolutions(puzzle, limit, &solution);
    // The search stops at the limit, so a count that reaches it is a lower bound: with the default
    // of 2, several solutions print as ">=2".
    std::cout << "solutions: " << (solutions >= limit && limit > 1 ? ">=" : "") << solutions << "\n";
    std::cout << "grade: " << gradeText(gradeDeduction(puzzle)) << "\n";
    std::cout << "symmetry: " << symmetryText(blackCellSymmetries(puzzle)) << "\n";
    if (solutions > 0) {
        // Works on a copy and overwrites the lamps stored in the file, so the "o" letters printed
        // show the solution found here.
        Puzzle solved = puzzle;
        for (int x = 1; x <= solved.boardSize; ++x) {
            for (int y = 1; y <= solved.boardSize; ++y) {
                if (isWhite(solved.cellCode[x][y]))
                    solved.solutionLamp[x][y] = solution[x][y];
            }
        }
        std::cout << "first solution:\n";
        for (const std::string &line : cellLinesFromPuzzle(solved))
            std::cout << line << "\n";
    }
    return solutions == 1 ? 0 : 1;
}
