// Lamps and light: the cells a lamp sees, the lamps around a cell, putting lamps on and off,
// and rebuilding the light. Every other place that needs one of these facts calls it here.
#pragma once

#include "board.h"

namespace lampiro {

// Calls visit(u, v) for every cell a lamp at (x, y) sees, its own cell excluded: up its column,
// then down, then left along its row, then right, each ray from near to far and stopping
// before the first cell that is not white or at the board's edge. Rays pass other lamps, which
// stand on white cells. Needs (x, y) on the board; reads only boardSize and cellCode.
template <typename Visit>
void forEachCellSeenFrom(const GameState &game, int x, int y, Visit &&visit)
{
    const int n = game.boardSize;
    const auto &code = game.cellCode;
    for (int v = y - 1; v >= 1 && isWhite(code[x][v]); --v)
        visit(x, v);
    for (int v = y + 1; v <= n && isWhite(code[x][v]); ++v)
        visit(x, v);
    for (int u = x - 1; u >= 1 && isWhite(code[u][y]); --u)
        visit(u, y);
    for (int u = x + 1; u <= n && isWhite(code[u][y]); ++u)
        visit(u, y);
}

// The lamps on the four neighbours of (x, y) in the given lamp grid; frame cells count as no
// lamp as long as the frame is clear. Needs (x, y) on the board.
inline int lampsAround(const Grid &lamps, int x, int y)
{
    int around = 0;
    for (const Cell cell : neighbours(x, y))
        around += lamps[cell.x][cell.y];
    return around;
}

// Toggles the lamp at (x, y) under the placement rule: off the board or on a black cell nothing
// happens; a lamp is always taken off; a lamp is put only on a white cell that is not lit.
// Needs lightCount as the last recomputeLight left it; changes lamp[x][y] and then rebuilds the
// light, or changes nothing. Returns whether the lamp changed.
bool toggleLamp(GameState &game, int x, int y);

// Rebuilds all of lightCount from lamp and cellCode: a lamp lights its own cell and every cell
// forEachCellSeenFrom visits. The frame stays 0; nothing else changes.
void recomputeLight(GameState &game);

}  // namespace lampiro
