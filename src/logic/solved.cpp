// The solved check: the puzzle's rules judged on the player's lamps, never the stored solution.
#include "solved.h"

#include "lighting.h"

namespace lampiro {

bool isSolved(const GameState &game)
{
    const int n = game.boardSize;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const auto code = game.cellCode[x][y];
            if (isWhite(code) && game.lightCount[x][y] <= 0)
                return false;
            if (isClue(code) && lampsAround(game.lamp, x, y) != clueValue(code))
                return false;
        }
    }
    return true;
}

}  // namespace lampiro
