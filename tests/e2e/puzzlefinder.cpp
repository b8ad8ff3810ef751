// Matching a screen board against the catalogue through the game's own loader.
#include "puzzlefinder.h"

#include "logic/catalogue.h"
#include "logic/random.h"
#include "logic/symmetry.h"

#include <array>

namespace lampiro::e2e {

namespace {

// Draws that make the loader pick one puzzle and one symmetry.
class ChosenDraws final : public RandomSource {
public:
    ChosenDraws(int number, Symmetry symmetry)
        : number_(number), steps_{symmetry.transposes(), symmetry.flipsVertically(),
                                  symmetry.flipsHorizontally()}
    {
    }
    int nextInt(int) override { return number_ - 1; }
    double nextReal() override
    {
        // A draw below one half takes the symmetry step whose turn it is.
        return steps_.at(step_++) ? 0.25 : 0.75;
    }

private:
    int number_;
    std::array<bool, 3> steps_;
    std::size_t step_ = 0;
};

bool looksLike(std::int32_t code, Cell cell)
{
    switch (cell) {
    case Cell::White:
    case Cell::Lit:
    case Cell::Lamp: return isWhite(code);
    case Cell::Black: return code == cellCodes::black;
    case Cell::Clue: return isClue(code);
    case Cell::Unknown: return false;
    }
    return false;
}

}  // namespace

std::vector<PuzzleMatch> matchingPuzzles(const std::vector<std::string> &catalogue,
                                         const ScreenBoard &board)
{
    const int size = board.geometry.size;
    GameState game;
    loadCatalogue(game, catalogue);
    std::vector<PuzzleMatch> matches;
    const int count = cataloguePuzzleCount(game, size);
    for (int number = 1; number <= count; ++number) {
        for (const Symmetry symmetry : allSymmetries()) {
            game.boardSize = size;
            game.lastPuzzleNumber = -1;
            ChosenDraws draws(number, symmetry);
            loadRandomPuzzle(game, draws);
            bool fits = true;
            for (int x = 1; x <= size && fits; ++x) {
                for (int y = 1; y <= size && fits; ++y)
                    fits = looksLike(game.cellCode[x][y], board.at(x, y));
            }
            if (fits) {
                PuzzleMatch match{number, symmetry, {}};
                match.game.boardSize = size;
                match.game.cellCode = game.cellCode;
                match.game.solutionLamp = game.solutionLamp;
                matches.push_back(match);
            }
        }
    }
    return matches;
}

bool sameCells(const PuzzleMatch &a, const PuzzleMatch &b)
{
    const int size = a.game.boardSize;
    for (int x = 1; x <= size; ++x) {
        for (int y = 1; y <= size; ++y) {
            // Codes 9 and 10 differ only in the stored solution, not in what the cell is.
            const std::int32_t p = a.game.cellCode[x][y];
            const std::int32_t q = b.game.cellCode[x][y];
            if (p != q && !(isWhite(p) && isWhite(q)))
                return false;
        }
    }
    return size == b.game.boardSize;
}

}  // namespace lampiro::e2e
