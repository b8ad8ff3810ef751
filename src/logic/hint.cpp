// The hint: which cells differ from the stored solution, and the random draw of the one to correct.
#include "hint.h"

#include "lighting.h"
#include "random.h"

namespace lampiro {

std::optional<Cell> giveHint(GameState &game, RandomSource &random)
{
    const int n = game.boardSize;
    int differing = 0;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y)
            differing += game.lamp[x][y] != game.solutionLamp[x][y] ? 1 : 0;
    }
    // The last wrong cell is left for the player to find.
    if (differing < 2)
        return std::nullopt;
    for (;;) {
        const int x = random.nextInt(n) + 1;
        const int y = random.nextInt(n) + 1;
        if (game.lamp[x][y] != game.solutionLamp[x][y]) {
            game.lamp[x][y] = game.solutionLamp[x][y];
            recomputeLight(game);
            return Cell{x, y};
        }
    }
}

}  // namespace lampiro
