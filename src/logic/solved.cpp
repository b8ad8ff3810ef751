// The solved check.
#include "solved.h"

namespace lampiro {

bool IsSolved(const GameState &game)
{
    const int n = game.BoardSize;
    const auto &lamp = game.Lamp;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const auto code = game.CellCode[x][y];
            if (isWhite(code) && game.LightCount[x][y] <= 0)
                return false;
            if (isClue(code)) {
                const int around = lamp[x - 1][y] + lamp[x][y - 1] + lamp[x][y + 1] + lamp[x + 1][y];
                if (around != code - ccClue0)
                    return false;
            }
        }
    }
    return true;
}

}  // namespace lampiro
