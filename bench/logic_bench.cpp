// Speed of the hot logic paths: relighting and judging after a click, and loading a new game.
#include "logic/catalogue.h"
#include "logic/lighting.h"
#include "logic/random.h"
#include "logic/solved.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace lampiro;

// A 14 x 14 board with a scatter of black and clue cells and 30 lamps, as a player deep
// into a large game would have it. Lamps go on a fixed scatter of white cells; whether
// they see each other does not change the work of relighting.
GameState busyLargeBoard()
{
    GameState game;
    game.boardSize = 14;
    for (int x = 1; x <= 14; ++x) {
        for (int y = 1; y <= 14; ++y) {
            const int hash = (x * 7 + y * 13 + x * y) % 11;
            game.cellCode[x][y] = hash == 0 ? cellCodes::black : hash == 1 ? cellCodes::clue1 : cellCodes::white;
        }
    }
    int lamps = 0;
    for (int i = 0; lamps < 30; i += 37) {
        const int x = i % 14 + 1;
        const int y = (i / 14) % 14 + 1;
        if (isWhite(game.cellCode[x][y]) && game.lamp[x][y] == 0) {
            game.lamp[x][y] = 1;
            ++lamps;
        }
    }
    return game;
}

// A catalogue with the built-in one's line layout: 708 lines, five sections, the stray line.
std::vector<std::string> fullSizeCatalogue()
{
    std::vector<std::string> lines;
    const std::pair<int, int> sections[] = {{6, 11}, {8, 20}, {10, 15}, {12, 8}, {14, 11}};
    for (const auto &[size, count] : sections) {
        lines.push_back("[");
        lines.push_back(lampiro::sizeLine(size));
        lines.push_back(std::to_string(count));
        for (int k = count; k >= 1; --k) {
            lines.push_back(lampiro::puzzleHeader(size, k));
            for (int column = 0; column < size; ++column) {
                std::string cells(static_cast<std::size_t>(size), 'x');
                cells[static_cast<std::size_t>((column * 3 + k) % size)] = 'o';
                cells[static_cast<std::size_t>((column * 5 + 1) % size)] = "s01234"[k % 6];
                lines.push_back(cells);
            }
            if (size == 6 && k == 9)
                lines.push_back("x");
        }
    }
    lines.push_back("[");
    return lines;
}

void relightAndJudge(benchmark::State &state)
{
    GameState game = busyLargeBoard();
    for (auto _ : state) {
        recomputeLight(game);
        benchmark::DoNotOptimize(isSolved(game));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(relightAndJudge);

void newPuzzle(benchmark::State &state)
{
    GameState game;
    loadCatalogue(game, fullSizeCatalogue());
    game.boardSize = static_cast<int>(state.range(0));
    StandardRandom random(1);
    for (auto _ : state) {
        loadRandomPuzzle(game, random);
        benchmark::ClobberMemory();
    }
    state.counters["catalogue_lines"] = static_cast<double>(game.catalogue.size());
}
BENCHMARK(newPuzzle)->Arg(6)->Arg(14);

}  // namespace

BENCHMARK_MAIN();
