// Speed of drawing the board: its composition off-screen, and the whole repaint the game asks for.
#include "boardview/boardlayout.h"
#include "boardview/boardpainter.h"
#include "boardview/boardview.h"
#include "logic/lighting.h"
#include "controls/paintbox.h"
#include "ulampiro.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

using namespace lampiro;

// The board's paint box in the window.
constexpr int boxWidth = 711;
constexpr int boxHeight = 689;

// A board as a player has it midway through a game: about one cell in seven black, half of
// those with a clue of every digit, and lamps on about one cell in eight, lighting most of
// the board. The scatter is fixed so that every run draws the same picture.
void arrangeBusyBoard(GameState &game, int size)
{
    game.BoardSize = size;
    for (auto &column : game.CellCode)
        column.fill(0);
    for (auto &column : game.Lamp)
        column.fill(0);
    for (int x = 1; x <= size; ++x) {
        for (int y = 1; y <= size; ++y) {
            const int hash = (x * 7 + y * 13 + x * y) % 14;
            game.CellCode[x][y] = hash == 0 ? ccBlack : hash == 1 ? ccClue0 + (x + y) % 5 : ccWhite;
        }
    }
    RecomputeLight(game);
    const int wanted = size * size / 8;
    int lamps = 0;
    for (int i = 0; lamps < wanted && i < 50 * size * size; i += 37) {
        const int x = i % size + 1;
        const int y = (i / size) % size + 1;
        if (isWhite(game.CellCode[x][y]) && game.Lamp[x][y] == 0) {
            ToggleLamp(game, x, y);  // only where no lamp shines yet, as a player may
            RecomputeLight(game);
            lamps += game.Lamp[x][y];
        }
    }
}

void countBoard(benchmark::State &state, const GameState &game)
{
    int lamps = 0;
    int lit = 0;
    int clues = 0;
    for (int x = 1; x <= game.BoardSize; ++x) {
        for (int y = 1; y <= game.BoardSize; ++y) {
            lamps += game.Lamp[x][y];
            lit += game.LightCount[x][y] > 0 ? 1 : 0;
            clues += isClue(game.CellCode[x][y]) ? 1 : 0;
        }
    }
    state.counters["lamps"] = lamps;
    state.counters["lit"] = lit;
    state.counters["clues"] = clues;
}

// The composition alone, into an image kept from one drawing to the next as the window does.
void composeBoardAtSize(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const BoardPictures pictures = compiledBoardPictures(1.0);
    if (pictures.lamp.isNull() || pictures.tile.isNull()) {
        state.SkipWithError("pictures missing from the resources");
        return;
    }
    auto game = std::make_unique<GameState>();
    arrangeBusyBoard(*game, size);
    const BoardLayout layout = boardLayout(boxWidth, boxHeight, size);
    QImage image(boxWidth, boxHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        composeBoard(image, *game, layout, pictures);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    countBoard(state, *game);
}
BENCHMARK(composeBoardAtSize)->DenseRange(6, 14, 2)->Unit(benchmark::kMicrosecond);

// The game's own pb1Paint on the shown window: composition, the copy to the screen's
// backing store, and the solved check.
// One click on the shown window: the press handler takes a lamp off or puts it back, relights
// and has the board drawn, as a player's click does.
void clickAtSize(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    Tflampiro window;
    window.show();
    QApplication::processEvents();
    arrangeBusyBoard(window.game(), size);
    window.pb1->repaint();
    const GameState &game = window.game();
    Cell lamp{0, 0};
    for (int x = 1; x <= size && lamp.x == 0; ++x)
        for (int y = 1; y <= size && lamp.x == 0; ++y)
            if (game.Lamp[x][y] == 1)
                lamp = {x, y};
    const BoardLayout layout = boardLayout(window.pb1->width(), window.pb1->height(), size);
    const BoxPoint middle = cellMiddle(layout.origin(), layout.cellSize, lamp.x, lamp.y);
    for (auto _ : state) {
        window.pb1->onMouseDown(middle.x, middle.y);
        benchmark::ClobberMemory();
    }
    countBoard(state, game);
}
BENCHMARK(clickAtSize)->DenseRange(6, 14, 2)->Unit(benchmark::kMicrosecond);

// A repaint of the whole box that the platform asks for (an expose): one composition of
// background and board.
void repaintBoxAtSize(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    Tflampiro window;
    window.show();
    QApplication::processEvents();
    arrangeBusyBoard(window.game(), size);
    for (auto _ : state) {
        window.pb1->repaint();
        benchmark::ClobberMemory();
    }
    countBoard(state, window.game());
}
BENCHMARK(repaintBoxAtSize)->DenseRange(6, 14, 2)->Unit(benchmark::kMicrosecond);

// The other way a paint event could go: copying a kept picture of the whole box into the
// backing store. This is the copy alone, which that way adds to every composition.
void copyKeptPicture(benchmark::State &state)
{
    Tflampiro window;
    window.show();
    QApplication::processEvents();
    const QImage kept = window.boardImage();
    window.pb1->onPaint = [&kept](QPainter &painter, const QRegion &) { painter.drawImage(0, 0, kept); };
    for (auto _ : state) {
        window.pb1->repaint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copyKeptPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Off-screen unless the caller chose a platform; the board's pixels do not depend on it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
