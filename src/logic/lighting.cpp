// The placement rule and the full rebuild of the light.
#include "lighting.h"

namespace lampiro {

bool toggleLamp(GameState &game, int x, int y)
{
    const int n = game.boardSize;
    if (x < 1 || x > n || y < 1 || y > n)
        return false;
    if (!isWhite(game.cellCode[x][y]))
        return false;
    // Removal is tested before the light, because a lamp lights its own cell and the light test
    // alone would refuse to take it off.
    if (game.lamp[x][y] == 1)
        game.lamp[x][y] = 0;
    else if (game.lightCount[x][y] == 0)
        game.lamp[x][y] = 1;
    else
        return false;
    recomputeLight(game);
    return true;
}

void recomputeLight(GameState &game)
{
    const int n = game.boardSize;
    auto &light = game.lightCount;
    // Counts are only added up below, so old light must go first. A cell seen by two lamps ends at
    // 2.
    light = {};
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (game.lamp[x][y] != 1)
                continue;
            light[x][y] = 1;
            forEachCellSeenFrom(game, x, y, [&light](int u, int v) { ++light[u][v]; });
        }
    }
}

}  // namespace lampiro
