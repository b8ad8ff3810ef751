// The puzzle generator: each attempt draws black cells, lamps and clues, then thins the clues
// out under the chosen deduction; the attempt loop keeps the first puzzle of the wanted grade.
#include "generator.h"

#include "logic/catalogue.h"
#include "logic/lighting.h"

#include <utility>
#include <vector>

namespace lampiro::tools {

namespace {

template <typename T>
void shuffle(std::vector<T> &items, ToolRandom &random)
{
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
}

// Black cells in pairs that the half turn exchanges; white everywhere else.
void drawBlackCells(Puzzle &puzzle, int blackPercent, ToolRandom &random)
{
    const int n = puzzle.boardSize;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const int rx = n + 1 - x;
            const int ry = n + 1 - y;
            if (std::pair(x, y) > std::pair(rx, ry))
                continue;
            const auto code = random.below(100) < blackPercent ? cellCodes::black : cellCodes::white;
            puzzle.cellCode[x][y] = code;
            puzzle.cellCode[rx][ry] = code;
        }
    }
}

// The white cells form one piece and none of them is shut in on all four sides.
bool whiteCellsHangTogether(const Puzzle &puzzle)
{
    const int n = puzzle.boardSize;
    const auto &code = puzzle.cellCode;
    std::vector<Cell> stack;
    int whites = 0;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (!isWhite(code[x][y]))
                continue;
            ++whites;
            if (stack.empty())
                stack.push_back({x, y});
            // The frame reads as black, so no bounds test is needed here.
            if (!isWhite(code[x - 1][y]) && !isWhite(code[x + 1][y]) && !isWhite(code[x][y - 1])
                && !isWhite(code[x][y + 1]))
                return false;
        }
    }
    if (whites == 0)
        return false;
    Grid seen{};
    seen[stack[0].x][stack[0].y] = 1;
    int reached = 0;
    while (!stack.empty()) {
        const Cell cell = stack.back();
        stack.pop_back();
        ++reached;
        for (const Cell next : neighbours(cell.x, cell.y)) {
            if (isWhite(code[next.x][next.y]) && seen[next.x][next.y] == 0) {
                seen[next.x][next.y] = 1;
                stack.push_back(next);
            }
        }
    }
    return reached == whites;
}

// Lamps on the white cells in random order, each put by the game's own placement rule, which
// takes a lamp only where none shines yet: a proper solution once every white cell is lit.
Grid drawLamps(const Puzzle &puzzle, ToolRandom &random)
{
    const int n = puzzle.boardSize;
    std::vector<Cell> whites;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (isWhite(puzzle.cellCode[x][y]))
                whites.push_back({x, y});
        }
    }
    shuffle(whites, random);
    GameState board;
    board.boardSize = n;
    board.cellCode = puzzle.cellCode;
    // Every cell is visited once, so the toggle only ever puts a lamp, never takes one off.
    for (const Cell cell : whites)
        toggleLamp(board, cell.x, cell.y);
    return board.lamp;
}

// Every black cell gets the clue of the lamps around it; the cells are returned in board order.
std::vector<Cell> numberEveryBlackCell(Puzzle &puzzle, const Grid &lamps)
{
    const int n = puzzle.boardSize;
    std::vector<Cell> clues;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (isWhite(puzzle.cellCode[x][y]))
                continue;
            puzzle.cellCode[x][y] = cellCodes::clue0 + lampsAround(lamps, x, y);
            clues.push_back({x, y});
        }
    }
    return clues;
}

bool solvable(const Puzzle &puzzle, bool allowOneLevel)
{
    const GradeLevel level = gradeDeduction(puzzle, allowOneLevel).level;
    return level == GradeLevel::propagation || level == GradeLevel::oneLevel;
}

// Takes the clues away in random order, each one only if the deduction still solves the puzzle
// without it.
void dropCluesWhileSolvable(Puzzle &puzzle, std::vector<Cell> clues, bool allowOneLevel,
                            ToolRandom &random)
{
    shuffle(clues, random);
    for (const Cell cell : clues) {
        const auto clue = puzzle.cellCode[cell.x][cell.y];
        puzzle.cellCode[cell.x][cell.y] = cellCodes::black;
        if (!solvable(puzzle, allowOneLevel))
            puzzle.cellCode[cell.x][cell.y] = clue;
    }
}

bool isWantedGrade(const Grade &grade, const GeneratorOptions &options)
{
    return options.oneLevel
        ? grade.level == GradeLevel::oneLevel && grade.probes >= options.minProbes
        : grade.level == GradeLevel::propagation;
}

// Stores the lamps as the puzzle's solution.
void storeSolution(Puzzle &puzzle, const Grid &lamps)
{
    const int n = puzzle.boardSize;
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
            puzzle.solutionLamp[x][y] = lamps[x][y];
}

}  // namespace

std::uint64_t ToolRandom::next()
{
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int ToolRandom::below(int n)
{
    // The bias of a plain remainder is below 2^-56 for the small n used here.
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

GeneratedPuzzle generatePuzzle(const GeneratorOptions &options)
{
    ToolRandom random(options.seed);
    GeneratedPuzzle result;
    const int n = options.size;
    for (result.attempts = 1; result.attempts <= options.maxAttempts; ++result.attempts) {
        Puzzle puzzle;
        puzzle.boardSize = n;
        drawBlackCells(puzzle, options.blackPercent, random);
        if (!whiteCellsHangTogether(puzzle))
            continue;
        const Grid lamps = drawLamps(puzzle, random);
        const std::vector<Cell> clues = numberEveryBlackCell(puzzle, lamps);
        // Taking clues away only ever makes the deduction harder, so stop here if it already
        // fails with every clue given.
        if (!solvable(puzzle, options.oneLevel))
            continue;
        dropCluesWhileSolvable(puzzle, clues, options.oneLevel, random);
        const Grade grade = gradeDeduction(puzzle);
        if (!isWantedGrade(grade, options))
            continue;
        storeSolution(puzzle, lamps);
        result.found = true;
        result.puzzle = puzzle;
        result.grade = grade;
        return result;
    }
    result.attempts = options.maxAttempts;
    return result;
}

std::string gradeTargetText(const GeneratorOptions &options)
{
    if (!options.oneLevel)
        return "propagation";
    return options.minProbes > 1 ? "one-level:" + std::to_string(options.minProbes) : "one-level";
}

bool parseGradeTarget(const std::string &text, GeneratorOptions &options)
{
    if (text == "propagation") {
        options.oneLevel = false;
        options.minProbes = 1;
        return true;
    }
    const std::string prefix = "one-level";
    if (text.rfind(prefix, 0) != 0)
        return false;
    options.oneLevel = true;
    options.minProbes = 1;
    if (text.size() == prefix.size())
        return true;
    int probes = 0;
    if (text[prefix.size()] != ':'
        || !parseWholeNumber(std::string_view(text).substr(prefix.size() + 1), probes) || probes < 0)
        return false;
    options.minProbes = probes < 1 ? 1 : probes;
    return true;
}

}  // namespace lampiro::tools
