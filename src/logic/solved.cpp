// The solved check: the puzzle's rules judged on the player's lamps, never the stored solution.
#include "solved.h"

#include "lighting.h"

namespace lampiro {

bool IsSolved(const GameState &game)
{
    const int n = game.BoardSize;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const auto code = game.CellCode[x][y];
            if (isWhite(code) && game.LightCount[x][y] <= 0)
                return false;
            if (isClue(code) && lampsAround(game.Lamp, x, y) != clueValue(code))
                return false;
        }
    }
    return true;
}

}  // namespace lampiro
