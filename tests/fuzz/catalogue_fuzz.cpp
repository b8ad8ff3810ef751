// libFuzzer target: loading a puzzle from any catalogue text gives a consistent board or a clear error.
//
// Input: a first line "size lastPuzzleNo seed" (decimal; missing numbers count as 0), then the
// catalogue text. The seed drives the game's generator, so every input replays exactly.
#include "support/board_invariants.h"

#include "logic/catalogue.h"
#include "logic/random.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace lampiro;
using lampiro::test::boardFault;
using lampiro::test::frameFault;
using lampiro::test::frameIsClear;

void check(bool ok, const char *what, const std::string &detail = {})
{
    if (!ok) {
        std::fprintf(stderr, "catalogue fuzz: %s %s\n", what, detail.c_str());
        std::abort();
    }
}

// Reads the next decimal number of the header line, skipping blanks; 0 when there is none.
long long nextNumber(std::string_view &line)
{
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    return error == std::errc() ? value : 0;
}

// One load on the given state, and the checks that must follow it.
bool loadAndCheck(GameState &game, int size, std::uint32_t seed)
{
    const int lastBefore = game.lastPuzzleNumber;
    const Grid lampsBefore = game.lamp;
    game.boardSize = size;
    StandardRandom random(seed);
    try {
        loadRandomPuzzle(game, random);
    } catch (const CatalogueError &error) {
        check(std::string_view(error.what()).size() > 0, "an error without a message");
        if (size < 1 || size > maxBoardSize) {
            check(game.lastPuzzleNumber == lastBefore && game.lamp == lampsBefore,
                  "a refused size changed the game");
        } else {
            for (const Grid *grid : {&game.cellCode, &game.solutionLamp, &game.lamp, &game.lightCount})
                check(frameIsClear(*grid, 0), "a failed load left a board behind");
        }
        return false;
    }
    check(size >= 1 && size <= maxBoardSize, "a board of an impossible size loaded");
    const std::string fault = boardFault(game);
    check(fault.empty(), "inconsistent board:", fault);
    check(frameIsClear(game.lamp, 0) && frameIsClear(game.lightCount, 0), "a new board starts with lamps or light");
    check(game.lastPuzzleNumber >= 1, "puzzle number below 1:", std::to_string(game.lastPuzzleNumber));
    const std::string header = puzzleHeader(size, game.lastPuzzleNumber);
    check(findCatalogueLine(game, header) >= 0, "loaded a puzzle without a header:", header);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto newline = input.find('\n');
    std::string_view header = input.substr(0, newline);
    const std::string_view text = newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);

    const long long boardSize = nextNumber(header);
    const long long last = nextNumber(header);
    const auto seed = static_cast<std::uint32_t>(nextNumber(header));

    GameState game;
    loadCatalogue(game, catalogueLinesFromText(text));
    game.lastPuzzleNumber = static_cast<int>(last);
    const int boardSizeInt = boardSize < -1000 || boardSize > 1000 ? -1 : static_cast<int>(boardSize);
    if (loadAndCheck(game, boardSizeInt, seed)) {
        // A second game on the same state: the old board and lamps must leave no trace.
        game.lamp[1][1] = isWhite(game.cellCode[1][1]) ? 1 : 0;
        loadAndCheck(game, boardSizeInt, seed + 1);
    }
    return 0;
}
