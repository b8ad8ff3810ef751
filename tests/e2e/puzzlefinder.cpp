// Matching a screen board against the catalogue through the game's own loader.
#include "puzzlefinder.h"

#include "logic/catalogue.h"
#include "logic/random.h"

#include <charconv>

namespace lampiro::e2e {

namespace {

// Draws that make the loader pick one puzzle and one symmetry.
class ChosenDraws final : public RandomSource {
public:
    ChosenDraws(int number, int symmetry) : number_(number), symmetry_(symmetry) {}
    int nextInt(int) override { return number_ - 1; }
    double nextReal() override
    {
        // A draw below one half applies the symmetry step whose turn it is.
        const bool apply = (symmetry_ >> step_++) & 1;
        return apply ? 0.25 : 0.75;
    }

private:
    int number_;
    int symmetry_;
    int step_ = 0;
};

bool looksLike(std::int32_t code, Cell cell)
{
    switch (cell) {
    case Cell::White:
    case Cell::Lit:
    case Cell::Lamp: return isWhite(code);
    case Cell::Black: return code == ccBlack;
    case Cell::Clue: return isClue(code);
    case Cell::Unknown: return false;
    }
    return false;
}

int puzzleCount(const GameState &game, int size)
{
    const int sizeLine = findCatalogueLine(game, "#" + std::to_string(size));
    if (sizeLine < 0 || static_cast<std::size_t>(sizeLine) + 1 >= game.Catalogue.size())
        return 0;
    const std::string &line = game.Catalogue[static_cast<std::size_t>(sizeLine) + 1];
    int count = 0;
    std::from_chars(line.data(), line.data() + line.size(), count);
    return count;
}

}  // namespace

std::vector<PuzzleMatch> matchingPuzzles(const std::vector<std::string> &catalogue,
                                         const ScreenBoard &board)
{
    const int size = board.geometry.size;
    GameState game;
    LoadCatalogue(game, catalogue);
    std::vector<PuzzleMatch> matches;
    const int count = puzzleCount(game, size);
    for (int number = 1; number <= count; ++number) {
        for (int symmetry = 0; symmetry < 8; ++symmetry) {
            game.BoardSize = size;
            game.LastPuzzleNo = -1;
            ChosenDraws draws(number, symmetry);
            LoadRandomPuzzle(game, draws);
            bool fits = true;
            for (int x = 1; x <= size && fits; ++x) {
                for (int y = 1; y <= size && fits; ++y)
                    fits = looksLike(game.CellCode[x][y], board.at(x, y));
            }
            if (fits) {
                PuzzleMatch match{number, symmetry, {}};
                match.game.BoardSize = size;
                match.game.CellCode = game.CellCode;
                match.game.SolutionLamp = game.SolutionLamp;
                matches.push_back(match);
            }
        }
    }
    return matches;
}

bool sameCells(const PuzzleMatch &a, const PuzzleMatch &b)
{
    const int size = a.game.BoardSize;
    for (int x = 1; x <= size; ++x) {
        for (int y = 1; y <= size; ++y) {
            // Codes 9 and 10 differ only in the stored solution, not in what the cell is.
            const std::int32_t p = a.game.CellCode[x][y];
            const std::int32_t q = b.game.CellCode[x][y];
            if (p != q && !(isWhite(p) && isWhite(q)))
                return false;
        }
    }
    return size == b.game.BoardSize;
}

}  // namespace lampiro::e2e
