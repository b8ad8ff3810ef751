// Speed of drawing the board: its composition off-screen, and the whole repaint the game asks for.
#include "boardview/boardlayout.h"
#include "boardview/boardpainter.h"
#include "boardview/boardview.h"
#include "logic/lighting.h"
#include "gamewindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {

using namespace lampiro;

// A board as a player has it midway through a game: about one cell in seven black, half of
// those with a clue of every digit, and lamps on about one cell in eight, lighting most of
// the board. The scatter is fixed so that every run draws the same picture.
void arrangeMidGameBoard(GameState &game, int size)
{
    game.boardSize = size;
    for (auto &column : game.cellCode)
        column.fill(0);
    for (auto &column : game.lamp)
        column.fill(0);
    for (int x = 1; x <= size; ++x) {
        for (int y = 1; y <= size; ++y) {
            const int hash = (x * 7 + y * 13 + x * y) % 14;
            game.cellCode[x][y] = hash == 0 ? cellCodes::black : hash == 1 ? cellCodes::clue0 + (x + y) % 5 : cellCodes::white;
        }
    }
    recomputeLight(game);
    const int wanted = size * size / 8;
    int lamps = 0;
    for (int i = 0; lamps < wanted && i < 50 * size * size; i += 37) {
        const int x = i % size + 1;
        const int y = (i / size) % size + 1;
        if (isWhite(game.cellCode[x][y]) && game.lamp[x][y] == 0) {
            toggleLamp(game, x, y);  // only where no lamp shines yet, as a player may
            lamps += game.lamp[x][y];
        }
    }
}

void countBoard(benchmark::State &state, const GameState &game)
{
    int lamps = 0;
    int lit = 0;
    int clues = 0;
    for (int x = 1; x <= game.boardSize; ++x) {
        for (int y = 1; y <= game.boardSize; ++y) {
            lamps += game.lamp[x][y];
            lit += game.lightCount[x][y] > 0 ? 1 : 0;
            clues += isClue(game.cellCode[x][y]) ? 1 : 0;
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
    arrangeMidGameBoard(*game, size);
    const BoardLayout layout = boardLayout(boardBoxWidth, boardBoxHeight, size);
    QImage image(boardBoxWidth, boardBoxHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        composeBoard(image, *game, layout, pictures);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    countBoard(state, *game);
}
BENCHMARK(composeBoardAtSize)->DenseRange(6, 14, 2)->Unit(benchmark::kMicrosecond);

// The window's board view, found as any caller outside the window finds it.
BoardView *boardOf(const GameWindow &window)
{
    return window.findChild<BoardView *>(QStringLiteral("board"));
}

// The game's window, shown, with a board of the given size as a player has it midway; the
// board drawn once.
std::unique_ptr<GameWindow> shownWindow(int size)
{
    auto window = std::make_unique<GameWindow>();
    window->show();
    QApplication::processEvents();
    arrangeMidGameBoard(window->game(), size);
    boardOf(*window)->repaint();
    return window;
}

// One click on the shown window: the board view takes the press, and the window takes a lamp
// off or puts it back, relights and has the changed cells drawn, as a player's click does.
void clickAtSize(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const auto window = shownWindow(size);
    const GameState &game = window->game();
    Cell lamp{0, 0};
    for (int x = 1; x <= size && lamp.x == 0; ++x)
        for (int y = 1; y <= size && lamp.x == 0; ++y)
            if (game.lamp[x][y] == 1)
                lamp = {x, y};
    BoardView *board = boardOf(*window);
    const BoardLayout &layout = board->shownLayout();
    const BoxPoint middle = cellMiddle(layout.origin(), layout.cellSize, lamp.x, lamp.y);
    const QPointF at(middle.x, middle.y);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, at, board->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(board, &press);
        // The repaint the press asked for, as the event loop would deliver it next.
        QApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
        benchmark::ClobberMemory();
    }
    countBoard(state, game);
}
BENCHMARK(clickAtSize)->DenseRange(6, 14, 2)->Unit(benchmark::kMicrosecond);

// A repaint of the whole board view that the platform asks for (an expose): one composition of
// background and board.
void repaintBoxAtSize(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const auto window = shownWindow(size);
    BoardView *board = boardOf(*window);
    for (auto _ : state) {
        board->repaint();
        benchmark::ClobberMemory();
    }
    countBoard(state, window->game());
}
BENCHMARK(repaintBoxAtSize)->DenseRange(6, 14, 2)->Unit(benchmark::kMicrosecond);

// A widget of the board view's size whose paint copies a kept picture.
class KeptPictureView : public QWidget {
public:
    KeptPictureView(QImage kept, QWidget *parent) : QWidget(parent), kept_(std::move(kept))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, kept_);
    }

private:
    QImage kept_;
};

// The other way a paint event could go: copying a kept picture of the whole view into the
// backing store. This is the copy alone, which that way adds to every composition.
void copyKeptPicture(benchmark::State &state)
{
    const auto window = shownWindow(14);
    const BoardView *board = boardOf(*window);
    auto *view = new KeptPictureView(board->composed(), board->parentWidget());
    view->setGeometry(board->geometry());
    view->show();
    QApplication::processEvents();
    for (auto _ : state) {
        view->repaint();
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
