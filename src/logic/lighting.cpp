// Lamp placement and the full rebuild of the light.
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
    const auto &code = game.CellCode;
    light = {};
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (game.Lamp[x][y] != 1)
                continue;
            light[x][y] = 1;
            // Rays pass other lamps (they stand on white cells) and stop before anything black.
            for (int v = y - 1; v >= 1 && isWhite(code[x][v]); --v)
                ++light[x][v];
            for (int v = y + 1; v <= n && isWhite(code[x][v]); ++v)
                ++light[x][v];
            for (int u = x - 1; u >= 1 && isWhite(code[u][y]); --u)
                ++light[u][y];
            for (int u = x + 1; u <= n && isWhite(code[u][y]); ++u)
                ++light[u][y];
        }
    }
}

}  // namespace lampiro
