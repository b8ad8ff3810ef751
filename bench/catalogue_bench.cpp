// Speed of the catalogue tools: proving the built-in puzzles unique, checking the whole file,
// and making 14 x 14 puzzles.
#include "catalogue_layout.h"
#include "checker.h"
#include "solver.h"
#include "text_file.h"

#include "logic/catalogue.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace lampiro;
using namespace lampiro::tools;

struct NamedPuzzle {
    std::string header;
    Puzzle puzzle;
};

std::string catalogueText()
{
    std::string text;
    if (!readTextFile(LAMPIRO_CATALOGUE_FILE, text))
        throw std::runtime_error("cannot read " LAMPIRO_CATALOGUE_FILE);
    return text;
}

// Every puzzle of the built-in catalogue, in file order.
const std::vector<NamedPuzzle> &builtInPuzzles()
{
    static const std::vector<NamedPuzzle> puzzles = [] {
        const std::vector<std::string> lines = catalogueLinesFromText(catalogueText());
        std::vector<NamedPuzzle> result;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int size = 0;
            int number = 0;
            if (!parsePuzzleHeader(lines[i], size, number))
                continue;
            const auto first = lines.begin() + static_cast<long>(i) + 1;
            result.push_back({lines[i], puzzleFromCellLines({first, first + size})});
        }
        return result;
    }();
    return puzzles;
}

std::vector<const NamedPuzzle *> puzzlesOfSize(int size)
{
    std::vector<const NamedPuzzle *> result;
    for (const NamedPuzzle &puzzle : builtInPuzzles()) {
        if (puzzle.puzzle.boardSize == size)
            result.push_back(&puzzle);
    }
    return result;
}

// Counting to 2 proves a puzzle unique, or shows that it is not.
void proveUnique14(benchmark::State &state)
{
    const NamedPuzzle *puzzle = puzzlesOfSize(14).at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(puzzle->header);
    for (auto _ : state)
        benchmark::DoNotOptimize(countSolutions(puzzle->puzzle, 2));
}
BENCHMARK(proveUnique14)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

void proveAll65(benchmark::State &state)
{
    const auto &puzzles = builtInPuzzles();
    for (auto _ : state) {
        int unique = 0;
        for (const NamedPuzzle &puzzle : puzzles)
            unique += countSolutions(puzzle.puzzle, 2) == 1 ? 1 : 0;
        benchmark::DoNotOptimize(unique);
    }
    state.SetLabel(std::to_string(puzzles.size()) + " puzzles");
}
BENCHMARK(proveAll65)->Unit(benchmark::kMillisecond);

// What `catalogue_check` does on the built-in file: layout, rules, counting to 10, grading.
void checkWholeCatalogue(benchmark::State &state)
{
    const std::string text = catalogueText();
    for (auto _ : state)
        benchmark::DoNotOptimize(checkCatalogue(text, {}).passed());
}
BENCHMARK(checkWholeCatalogue)->Unit(benchmark::kMillisecond);

// The ten 14 x 14 puzzles of the recipe, made again one after the other: time per puzzle.
void generate14(benchmark::State &state)
{
    std::string recipeText;
    std::vector<RecipeEntry> entries;
    std::string error;
    if (!readTextFile(LAMPIRO_CATALOGUE_RECIPE, recipeText) || !parseRecipe(recipeText, entries, error)) {
        state.SkipWithError("cannot read the recipe");
        return;
    }
    std::erase_if(entries, [](const RecipeEntry &entry) { return entry.options.size != 14; });
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generatePuzzle(entries[next].options).found);
        next = (next + 1) % entries.size();
    }
    state.SetLabel(std::to_string(entries.size()) + " recipe entries in turn");
}
BENCHMARK(generate14)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
