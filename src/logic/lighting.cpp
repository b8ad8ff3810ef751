// The placement rule and the full rebuild of the light.
#include "lighting.h"

namespace lampiro {

void toggleLamp(GameState &game, int x, int y)
{
    const int n = game.boardSize;
    if (x < 1 || x > n || y < 1 || y > n)
        return;
    if (!isWhite(game.cellCode[x][y]))
        return;
    if (game.lamp[x][y] == 1)
        game.lamp[x][y] = 0;
    else if (game.lightCount[x][y] == 0)
        game.lamp[x][y] = 1;
}

void recomputeLight(GameState &game)
{
    const int n = game.boardSize;
    auto &light = game.lightCount;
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
