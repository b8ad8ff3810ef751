// The placement rule and the full rebuild of the light.
#include "lighting.h"

namespace lampiro {

void ToggleLamp(GameState &game, int x, int y)
{
    const int n = game.BoardSize;
    if (x < 1 || x > n || y < 1 || y > n)
        return;
    if (!isWhite(game.CellCode[x][y]))
        return;
    if (game.Lamp[x][y] == 1)
        game.Lamp[x][y] = 0;
    else if (game.LightCount[x][y] == 0)
        game.Lamp[x][y] = 1;
}

void RecomputeLight(GameState &game)
{
    const int n = game.BoardSize;
    auto &light = game.LightCount;
    light = {};
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (game.Lamp[x][y] != 1)
                continue;
            light[x][y] = 1;
            forEachCellSeenFrom(game, x, y, [&light](int u, int v) { ++light[u][v]; });
        }
    }
}

}  // namespace lampiro
