// The built game in its own X server, clicked and typed at like a player and read from screenshots.
#include "puzzlefinder.h"
#include "screenboard.h"
#include "waylandsession.h"
#include "wine.h"
#include "xsession.h"

#include "support/qt_printers.h"
#include "support/text_contrast.h"

#include "logic/catalogue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string_view>

// Last: its macros (None, Bool, ...) would clash with names in the headers above.
#include <X11/Xlib.h>

namespace lampiro::e2e {
namespace {

// How long a case waits for what it expects: only a failure waits this long, however busy the
// machine, since the game answers in milliseconds.
constexpr int patientMs = 20'000;
constexpr bool waylandCases = LAMPIRO_WAYLAND_CASES;
constexpr QSize clientArea{904, 689};
constexpr QSize screenSize{1280, 1024};  // XServer's; as many times larger as the pixel ratio

// The top-left corner of a window of the given size, frame included, centred on the screen.
QPoint centredCorner(const QSize &window, const QSize &screen = screenSize)
{
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}
const QRect upArrow{153, 32, 16, 11};
const QRect downArrow{153, 43, 16, 11};
const QPoint newGameButton{96, 80};
const QPoint hintButton{96, 464};
const QPoint sizeEdit{128, 43};
const QPoint inMemo{96, 300};
const QRect clockLabel{40, 96, 150, 30};  // the label and the room it grows into

// X's numbers, which the Wayland side takes too: 4 and 5 are the wheel's notches up and down.
enum class Button { Left = 1, Middle = 2, Right = 3, WheelUp = 4, WheelDown = 5 };

void PrintTo(Button button, std::ostream *out)
{
    *out << (button == Button::Left ? "left" : button == Button::Middle ? "middle" : button == Button::Right ? "right" : "wheel");
}

std::vector<std::string> catalogue()
{
    std::ifstream file(LAMPIRO_CATALOGUE, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    return catalogueLinesFromText(text);
}

// The rules as the memo shows them: the file without its last line break.
QString rulesText()
{
    std::ifstream file(LAMPIRO_RULES, std::ios::binary);
    QString rules = QString::fromStdString(std::string{std::istreambuf_iterator<char>(file), {}});
    rules.chop(1);
    return rules;
}

bool sameCells(const ScreenBoard &a, const ScreenBoard &b)
{
    return a.geometry == b.geometry && a.cells == b.cells;
}

// The board after a lamp goes on (x, y): the lamp's row and column light up to the first
// black cell or the edge.
ScreenBoard withLamp(const ScreenBoard &before, int x, int y)
{
    ScreenBoard after = before;
    const int size = before.geometry.size;
    auto cell = [&](int cx, int cy) -> Cell & {
        return after.cells[static_cast<std::size_t>((cx - 1) * size + (cy - 1))];
    };
    for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        for (int cx = x + dx, cy = y + dy; cx >= 1 && cx <= size && cy >= 1 && cy <= size;
             cx += dx, cy += dy) {
            if (cell(cx, cy) == Cell::Black || cell(cx, cy) == Cell::Clue)
                break;
            if (cell(cx, cy) == Cell::White)
                cell(cx, cy) = Cell::Lit;
        }
    }
    cell(x, y) = Cell::Lamp;
    return after;
}

// The unlit white cell whose lamp lights most among those whose light ends at a black cell on at
// least one side, so that the test sees both the light and where it stops.
std::pair<int, int> strongLampCell(const ScreenBoard &board)
{
    const int size = board.geometry.size;
    auto inside = [size](int x, int y) { return x >= 1 && x <= size && y >= 1 && y <= size; };
    std::pair<int, int> best{0, 0};
    int bestLit = -1;
    for (int x = 1; x <= size; ++x) {
        for (int y = 1; y <= size; ++y) {
            if (board.at(x, y) != Cell::White)
                continue;
            bool stoppedByBlack = false;
            for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int cx = x + dx;
                int cy = y + dy;
                while (inside(cx, cy) && board.at(cx, cy) == Cell::White) {
                    cx += dx;
                    cy += dy;
                }
                stoppedByBlack = stoppedByBlack || inside(cx, cy);
            }
            const int lit = withLamp(board, x, y).count(Cell::Lit);
            if (stoppedByBlack && lit > bestLit) {
                best = {x, y};
                bestLit = lit;
            }
        }
    }
    return best;
}

// One game in one window on the suite's X server, or on its sway for the Wayland cases: by
// default the Linux game on X; a table of cases over the builds says which through build().
class GameFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<XServer>(); }
    static void TearDownTestSuite()
    {
        server_.reset();
        wayland_.reset();
    }

    // Where the case plays: sway for the Wayland game, made at its first case, else X.
    Desktop &desktop()
    {
        if (build() != Build::Wayland)
            return *server_;
        if (!wayland_)
            wayland_ = std::make_unique<WaylandSession>();
        return *wayland_;
    }

    void SetUp() override
    {
        if (build() == Build::Wayland && !waylandCases)
            GTEST_SKIP() << "built without the Wayland cases: sway, grim and libwayland-dev are missing";
        // The window at a pixel ratio of 2 needs a screen of twice the size.
        if (server_->screen() != screenSize * ratio())
            server_ = std::make_unique<XServer>(screenSize * ratio());
        ASSERT_TRUE(desktop().isRunning()) << desktop().failure().toStdString();
        if (isWindows(build()) && !windowsGame_.available())
            GTEST_SKIP() << "no Windows game given: make windows-test names one";
        windowsGame_.useDpi(96 * ratio());
        game_.setProcessEnvironment(gameEnvironment());
        game_.setProcessChannelMode(QProcess::MergedChannels);
        QStringList windows = startGame();
        // Wine now and then starts no program at all: it ends at once, or shows no window. That
        // alone is tried once more, and said, so that a run shows how often it happened.
        if (isWindows(build()) && windows.isEmpty()) {
            std::cout << "wine start retried: the game " << (game_.state() == QProcess::Running ? "showed no window" : "ended")
                      << ", output: " << game_.readAll().toStdString() << std::endl;
            game_.kill();
            game_.waitForFinished(3'000);
            windowsGame_.stopWine();
            windows = startGame();
        }
        ASSERT_EQ(windows.size(), 1) << "no single game window: " << windows.join(u' ').toStdString();
        window_ = windows.front();
        if (build() == Build::Wayland) {
            // sway shows the window first without its title bar, then puts the bar above it and
            // the window down by its height: a place read before that is not the window's.
            bool placed = false;
            for (const QDeadlineTimer deadline(patientMs); !placed && !deadline.hasExpired(); QThread::msleep(30))
                placed = wayland_->placement(window_).titleBar.height() > 0;
            ASSERT_TRUE(placed) << "sway put no title bar above the window";
        }
        // The first game is drawn once the window shows; wait for a readable board.
        start_ = waitForBoard([](const ScreenBoard &) { return true; });
        ASSERT_TRUE(start_.has_value()) << "no board on screen";
        ASSERT_EQ(start_->count(Cell::Unknown), 0) << "unreadable cells:\n" << start_->ascii();
    }

    // Starts the game and waits for its window; the windows titled Lampiro then.
    QStringList startGame()
    {
        if (isWindows(build()))
            windowsGame_.start(game_);
        else
            game_.start(QStringLiteral(LAMPIRO_EXECUTABLE), {});
        if (!game_.waitForStarted(patientMs)) {
            ADD_FAILURE() << game_.errorString().toStdString();
            return {};
        }
        if (build() == Build::Wayland) {
            QStringList windows;
            for (const QDeadlineTimer deadline(patientMs); windows.isEmpty() && !deadline.hasExpired();
                 QThread::msleep(30))
                windows = desktop().lampiroWindows();
            return windows;
        }
        const ToolResult found = server_->run(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--name"), QStringLiteral("^Lampiro$")},
            isWindows(build()) ? WindowsGame::startMs : patientMs);
        return QString::fromLocal8Bit(found.output).split(u'\n', Qt::SkipEmptyParts);
    }

    void TearDown() override
    {
        if (HasFailure() && !lastShot_.isNull()) {
            const QString name = QString::fromStdString(
                testing::UnitTest::GetInstance()->current_test_info()->name());
            const QString path = QDir::temp().filePath(
                QStringLiteral("lampiro-e2e-%1.png").arg(QString(name).replace(u'/', u'_')));
            lastShot_.save(path);
            std::cerr << "last screenshot: " << path.toStdString() << '\n';
        }
        if (game_.state() != QProcess::NotRunning) {
            game_.terminate();
            if (!game_.waitForFinished(3'000)) {
                game_.kill();
                game_.waitForFinished(3'000);
            }
        }
        if (isWindows(build()))
            windowsGame_.stopWine();
        if (HasFailure())
            std::cerr << "game output:\n" << game_.readAll().toStdString() << '\n';
    }

    // Which game the case plays.
    virtual Build build() const { return Build::Linux; }
    int ratio() const { return pixelRatio(build()); }

    // What the game is started with; a suite may add a desktop's settings. At a pixel ratio
    // other than 1 the game takes its scale from the system, as a player's would.
    virtual QProcessEnvironment gameEnvironment()
    {
        QProcessEnvironment environment = desktop().environment();
        if (ratio() != 1) {
            for (const char *pinned : {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_FONT_DPI"})
                environment.remove(QString::fromLatin1(pinned));
        }
        return environment;
    }

    QImage shot()
    {
        lastShot_ = desktop().capture(window_);
        return lastShot_;
    }

    // The board on screen now; nullopt while no regular board can be read.
    std::optional<ScreenBoard> readBoard()
    {
        const QImage area = boardAreaOf(shot(), ratio());
        const auto geometry = measureBoard(area, ratio());
        if (!geometry)
            return std::nullopt;
        return readCells(area, *geometry, ratio());
    }

    // Polls the screen until a board satisfies `done` and the next read shows the same board;
    // the last board read otherwise, whose screenshot is lastShot_. A repaint reaches the screen
    // in pieces, and a window may still be moving into place: one read can show a board that
    // never stood whole, or stood elsewhere.
    std::optional<ScreenBoard> waitForBoard(const std::function<bool(const ScreenBoard &)> &done,
                                            int timeoutMs = patientMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        std::optional<ScreenBoard> previous;
        while (true) {
            std::optional<ScreenBoard> board = readBoard();
            const bool whole = board && board->count(Cell::Unknown) == 0 && done(*board);
            if ((whole && previous && sameCells(*board, *previous)) || deadline.hasExpired())
                return board;
            previous = whole ? board : std::nullopt;
            QThread::msleep(30);
        }
    }

    // The board once it satisfies `done`; fails the test with the last board otherwise.
    ScreenBoard expectBoard(const std::function<bool(const ScreenBoard &)> &done,
                            const char *what)
    {
        auto board = waitForBoard(done);
        if (!board) {
            ADD_FAILURE() << what << ": no board on screen";
            return {};
        }
        EXPECT_TRUE(board->count(Cell::Unknown) == 0 && done(*board))
            << what << "; the screen shows:\n" << board->ascii();
        return *board;
    }

    QPoint cellCentre(const BoardGeometry &g, int x, int y) const
    {
        return {boardAreaLeft + g.left + (x - 1) * g.cellSize + g.cellSize / 2,
                g.top + (y - 1) * g.cellSize + g.cellSize / 2};
    }

    // A rectangle of the window's own pixels in a screenshot of it.
    QRect onScreen(const QRect &rect) const { return {rect.topLeft() * ratio(), rect.size() * ratio()}; }

    // Presses each button at each point in turn, in one go, as fast as a player never could.
    void click(const std::vector<QPoint> &points, Button button = Button::Left,
               int repeat = 1)
    {
        // The points are the window's own pixels: at a pixel ratio of 2, twice the coordinates
        // on the screen.
        std::vector<QPoint> onScreen;
        for (const QPoint &point : points)
            onScreen.push_back(point * ratio());
        QString errors;
        ASSERT_TRUE(desktop().click(window_, onScreen, static_cast<int>(button), repeat, &errors))
            << errors.toStdString();
    }

    void clickCell(const ScreenBoard &board, std::pair<int, int> cell,
                   Button button = Button::Left)
    {
        click({cellCentre(board.geometry, cell.first, cell.second)}, button);
    }

    // Types the keys into the window, `delayMs` apart; xdotool's names.
    void keys(const QString &window, const QStringList &names, int delayMs = 12)
    {
        QString errors;
        ASSERT_TRUE(desktop().keys(window, names, delayMs, &errors)) << errors.toStdString();
    }

    void pressKey(const QString &window, const QString &key) { keys(window, {key}); }

    // Puts a lamp on the start board's strongest cell and waits until the screen shows it with
    // its light; the cell, or (0, 0) and a failure where the board has none.
    std::pair<int, int> putStrongLamp()
    {
        const auto lamp = strongLampCell(*start_);
        if (lamp.first == 0) {
            ADD_FAILURE() << "no cell for a lamp:\n" << start_->ascii();
            return lamp;
        }
        const ScreenBoard lit = withLamp(*start_, lamp.first, lamp.second);
        clickCell(*start_, lamp);
        expectBoard([&](const ScreenBoard &b) { return sameCells(b, lit); }, "the lamp and its light");
        return lamp;
    }

    // The game still answers after what came before: a lamp goes on where it is clicked, and
    // the game runs on.
    void expectGameAnswers(const char *after)
    {
        const auto lamp = strongLampCell(*start_);
        ASSERT_NE(lamp.first, 0) << start_->ascii();
        clickCell(*start_, lamp);
        expectBoard([&](const ScreenBoard &b) { return b.at(lamp.first, lamp.second) == Cell::Lamp; },
                    (std::string("a lamp after ") + after).c_str());
        ASSERT_EQ(game_.state(), QProcess::Running) << "the game ended on " << after;
    }

    // The catalogue's puzzle that the start board shows, with its solution; an empty game and
    // a failure where not exactly one puzzle fits.
    GameState startPuzzle()
    {
        const auto matches = matchingPuzzles(catalogue(), *start_);
        if (matches.empty()) {
            ADD_FAILURE() << "not a puzzle of the catalogue:\n" << start_->ascii();
            return {};
        }
        for (const PuzzleMatch &match : matches) {
            if (!sameCells(match, matches.front())) {
                ADD_FAILURE() << "two puzzles fit:\n" << start_->ascii();
                return {};
            }
        }
        return matches.front().game;
    }

    // Clicks the puzzle's solution lamps; the congratulation's window, or empty if none opens.
    QString solveByClicks(const GameState &puzzle)
    {
        std::vector<QPoint> lamps;
        for (int x = 1; x <= puzzle.boardSize; ++x) {
            for (int y = 1; y <= puzzle.boardSize; ++y) {
                if (puzzle.solutionLamp[x][y] == 1)
                    lamps.push_back(cellCentre(start_->geometry, x, y));
            }
        }
        click(lamps);
        for (const QDeadlineTimer deadline(patientMs); !deadline.hasExpired(); QThread::msleep(50)) {
            for (const QString &window : desktop().lampiroWindows()) {
                if (window != window_)
                    return window;
            }
        }
        return {};
    }

    // The memo's whole text, copied by the game itself and read back from the clipboard.
    // On Wayland the game's copy right after a clipboard owner quit now and then never reaches
    // wl-paste: it is made again after two seconds.
    QString memoText()
    {
        QString memo;
        for (const QDeadlineTimer deadline(patientMs); !memo.contains(QStringLiteral("gleichen Zeile")) && !deadline.hasExpired();) {
            pressKey(window_, QStringLiteral("ctrl+a"));
            pressKey(window_, QStringLiteral("ctrl+c"));
            for (const QDeadlineTimer again(2'000);
                 !memo.contains(QStringLiteral("gleichen Zeile")) && !again.hasExpired(); QThread::msleep(50)) {
                memo = desktop().clipboardText();
            }
        }
        return memo;
    }

    QImage clockPixels() { return shot().copy(onScreen(clockLabel)); }

    // Waits until the clock label shows something other than `before`.
    bool clockMovesFrom(const QImage &before)
    {
        for (const QDeadlineTimer deadline(patientMs); !deadline.hasExpired(); QThread::msleep(50)) {
            if (clockPixels() != before)
                return true;
        }
        return false;
    }

    // Waits until the clock label has held still across more than one whole second, which a
    // running clock never does; the last tick's repaint may come late on a busy machine.
    bool clockStands()
    {
        constexpr int stillMs = 1'500;
        QImage held = clockPixels();
        QDeadlineTimer still(stillMs);
        for (const QDeadlineTimer deadline(patientMs); !deadline.hasExpired(); QThread::msleep(100)) {
            const QImage now = clockPixels();
            if (now != held) {
                held = now;
                still.setRemainingTime(stillMs);
            } else if (still.hasExpired()) {
                return true;
            }
        }
        return false;
    }

    static inline std::unique_ptr<XServer> server_;
    static inline std::unique_ptr<WaylandSession> wayland_;
    WindowsGame windowsGame_;
    QProcess game_;
    QString window_;
    std::optional<ScreenBoard> start_;  // the first game as it appeared
    QImage lastShot_;
};

struct LayoutCase {
    int size;
    BoardGeometry geometry;
};

// The board layout of each size reached below, as measured on a correct screen.
const LayoutCase tenByTen{10, {10, 62, 45, 34, 43, 667, 32, 656}};
const LayoutCase twelveByTwelve{12, {12, 52, 43, 32, 41, 669, 30, 658}};

// The cases every build must pass, one table over both: each case is played by the Linux game
// on X and by the Windows game under Wine on the same kind of X server.
class GameTest : public GameFixture, public testing::WithParamInterface<Build> {
protected:
    Build build() const override { return GetParam(); }

    // A fresh game of the given size, neither lit nor with a lamp, from the catalogue.
    void expectFreshGame(const ScreenBoard &board, int size, const char *what)
    {
        EXPECT_EQ(board.geometry.size, size) << what;
        EXPECT_EQ(board.count(Cell::Lit) + board.count(Cell::Lamp), 0) << what << ":\n" << board.ascii();
        EXPECT_FALSE(matchingPuzzles(catalogue(), board).empty())
            << what << ": not a puzzle of the catalogue:\n" << board.ascii();
    }
};

INSTANTIATE_TEST_SUITE_P(, GameTest,
                         testing::Values(Build::Linux, Build::Windows, Build::WindowsAt200, Build::Wayland),
                         [](const testing::TestParamInfo<Build> &info) { return buildName(info.param); });

TEST_P(GameTest, OpensFixedSizeWindowWithFreshTenByTenGame)
{
    EXPECT_EQ(desktop().clientRect(window_).size(), clientArea * ratio());
    // Centred on the 1280 x 1024 screen: (screen - window) div 2, frame included.
    const QPoint corner = desktop().clientRect(window_).topLeft();
    if (build() == Build::Wayland) {
        // A Wayland client cannot place itself: sway floats a window whose size is fixed, centres
        // it (its title bar left out, to half a pixel) and draws a title bar above it.
        const WaylandSession::Placement placed = wayland_->placement(window_);
        EXPECT_TRUE(placed.floating) << "tiled: the fixed size did not reach sway";
        const QPoint offCentre = placed.container.topLeft() * 2 + QPoint(placed.container.width(), placed.container.height())
            - QPoint(screenSize.width(), screenSize.height());
        EXPECT_LE(offCentre.manhattanLength(), 1)
            << "the container " << placed.container.width() << " x " << placed.container.height() << " at "
            << placed.container.x() << ", " << placed.container.y();
        EXPECT_GT(placed.titleBar.height(), 0) << "no title bar";
    } else if (build() == Build::Linux) {
        const ToolResult hints = server_->run(
            QStringLiteral("xprop"), {QStringLiteral("-id"), window_, QStringLiteral("WM_NORMAL_HINTS")});
        const std::string text = hints.output.toStdString();
        EXPECT_NE(text.find("minimum size: 904 by 689"), std::string::npos) << text;
        EXPECT_NE(text.find("maximum size: 904 by 689"), std::string::npos) << text;
        EXPECT_EQ(corner, centredCorner(clientArea)) << "no window manager frame here";
    } else {
        // Wine without a window manager draws no frame on X, and gives X no size hints:
        // Windows' own frame and style are asked of it.
        const auto frame = windowsGame_.frame(*server_);
        ASSERT_TRUE(frame.has_value()) << "Windows reports no frame for the window";
        EXPECT_FALSE(frame->resizable) << "a resizing frame or a maximise box";
        const QMargins &margins = frame->margins;
        EXPECT_GT(margins.top(), margins.bottom()) << "no title bar";
        // What is centred is the frame a player sees: Windows 10 and later draw part of it
        // invisibly (Wine draws all of it, so its window stands that much off the middle).
        const QMargins &visible = frame->visible;
        EXPECT_EQ(corner, centredCorner((clientArea * ratio()).grownBy(visible), server_->screen())
                              + QPoint(visible.left(), visible.top()))
            << "the frame: " << margins.left() << ", " << margins.top() << ", " << margins.right() << ", "
            << margins.bottom() << "; visible: " << visible.left() << ", " << visible.top() << ", "
            << visible.right() << ", " << visible.bottom();
    }

    EXPECT_EQ(start_->geometry, tenByTen.geometry);
    expectFreshGame(*start_, tenByTen.size, "the first game");
}

class LampClickTest : public GameFixture, public testing::WithParamInterface<std::tuple<Build, Button>> {
protected:
    Build build() const override { return std::get<Build>(GetParam()); }
};

TEST_P(LampClickTest, PutsLampThatLightsRowAndColumnUpToBlackCells)
{
    const auto cell = strongLampCell(*start_);
    ASSERT_NE(cell.first, 0) << start_->ascii();
    const ScreenBoard expected = withLamp(*start_, cell.first, cell.second);
    clickCell(*start_, cell, std::get<Button>(GetParam()));
    expectBoard([&](const ScreenBoard &b) { return sameCells(b, expected); },
                "the lamp and its light");
}

INSTANTIATE_TEST_SUITE_P(, LampClickTest,
                         testing::Combine(testing::Values(Build::Linux, Build::Windows, Build::WindowsAt200,
                                                          Build::Wayland),
                                          testing::Values(Button::Left, Button::Middle, Button::Right)),
                         [](const testing::TestParamInfo<std::tuple<Build, Button>> &info) {
                             const Button button = std::get<Button>(info.param);
                             return buildName(std::get<Build>(info.param))
                                 + (button == Button::Left ? "_Left" : button == Button::Middle ? "_Middle" : "_Right");
                         });

TEST_P(GameTest, ClickOnLitCellChangesNothing)
{
    const auto lamp = putStrongLamp();
    ASSERT_NE(lamp.first, 0);
    const ScreenBoard lit = withLamp(*start_, lamp.first, lamp.second);

    std::pair<int, int> litCell{0, 0};
    for (int x = 1; x <= lit.geometry.size && litCell.first == 0; ++x) {
        for (int y = 1; y <= lit.geometry.size && litCell.first == 0; ++y) {
            if (lit.at(x, y) == Cell::Lit)
                litCell = {x, y};
        }
    }
    ASSERT_NE(litCell.first, 0);
    clickCell(lit, litCell);
    // Taking the lamp off again marks the moment both clicks have been handled.
    clickCell(lit, lamp);
    const ScreenBoard after =
        expectBoard([&](const ScreenBoard &b) { return b.at(lamp.first, lamp.second) != Cell::Lamp; },
                    "the lamp taken off");
    EXPECT_TRUE(sameCells(after, *start_)) << "expected the untouched board:\n"
                                           << start_->ascii() << "got:\n" << after.ascii();
}

TEST_P(GameTest, DoubleClickOnWhiteCellCountsBothPresses)
{
    const auto doubled = strongLampCell(*start_);
    ASSERT_NE(doubled.first, 0) << start_->ascii();
    // A marker cell out of the doubled cell's row and column: no light of it can reach there.
    std::pair<int, int> marker{0, 0};
    for (int x = 1; x <= start_->geometry.size && marker.first == 0; ++x) {
        for (int y = 1; y <= start_->geometry.size && marker.first == 0; ++y) {
            if (x != doubled.first && y != doubled.second && start_->at(x, y) == Cell::White)
                marker = {x, y};
        }
    }
    ASSERT_NE(marker.first, 0);
    click({cellCentre(start_->geometry, doubled.first, doubled.second)}, Button::Left, 2);
    clickCell(*start_, marker);
    const ScreenBoard after = expectBoard(
        [&](const ScreenBoard &b) { return b.at(marker.first, marker.second) == Cell::Lamp; },
        "the marker lamp");
    const ScreenBoard expected = withLamp(*start_, marker.first, marker.second);
    EXPECT_TRUE(sameCells(after, expected))
        << "the double-clicked cell (" << doubled.first << ", " << doubled.second
        << ") should be without lamp; expected:\n" << expected.ascii() << "got:\n" << after.ascii();
}

// Enter starts a new game wherever the focus is: on either button (reached with Tab from the
// first, where the game starts it), in the size edit, in the memo, where it writes no new line.
TEST_P(GameTest, EnterStartsNewGameFromEveryControl)
{
    const std::pair<const char *, std::function<void()>> controls[] = {
        {"Neues Spiel", [] {}},
        {"Hilfe geben", [this] { pressKey(window_, QStringLiteral("Tab")); }},
        {"the size edit", [this] { pressKey(window_, QStringLiteral("Tab")); }},
        {"the memo", [this] { click({inMemo}); }},
    };
    for (const auto &[name, focus] : controls) {
        SCOPED_TRACE(name);
        focus();
        ASSERT_NE(putStrongLamp().first, 0) << "a lamp before Enter";
        pressKey(window_, QStringLiteral("Return"));
        const ScreenBoard fresh = expectBoard(
            [](const ScreenBoard &b) { return b.count(Cell::Lit) + b.count(Cell::Lamp) == 0; },
            "a new game without light");
        expectFreshGame(fresh, tenByTen.size, "after Enter");
        start_ = fresh;
    }
    EXPECT_EQ(memoText(), rulesText()) << "Enter wrote into the memo";
}

// The size selector steps by two with its arrows and the edit's arrow keys, each step a new
// game; a step past 6 or 14 changes nothing, the game in play stays.
TEST_P(GameTest, SizeSelectorStepsByArrowsAndKeysWithinSixToFourteen)
{
    struct Step {
        const char *what;
        std::function<void()> act;
        int size;
    };
    const auto arrow = [this](const QRect &which) { return [this, which] { click({which.center()}); }; };
    // Clicking the board may take the focus from the edit; its keys go to it once it has it.
    const auto key = [this](const char *name) {
        return [this, name] {
            click({sizeEdit});
            pressKey(window_, QString::fromLatin1(name));
        };
    };
    const Step steps[] = {
        {"Up arrow", arrow(upArrow), 12},     {"Down key", key("Down"), 10},  {"Down arrow", arrow(downArrow), 8},
        {"Down key", key("Down"), 6},         {"Down key at 6", key("Down"), 6},
        {"Down arrow at 6", arrow(downArrow), 6}, {"Up key", key("Up"), 8}, {"Up key", key("Up"), 10},
        {"Up arrow", arrow(upArrow), 12},     {"Up key", key("Up"), 14},    {"Up arrow at 14", arrow(upArrow), 14},
        {"Up key at 14", key("Up"), 14},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const auto before = waitForBoard([](const ScreenBoard &) { return true; });
        ASSERT_TRUE(before.has_value());
        // A lamp on the board tells a new game (without it) from the game in play.
        start_ = before;
        const auto lamp = putStrongLamp();
        ASSERT_NE(lamp.first, 0);
        const ScreenBoard withIt = withLamp(*before, lamp.first, lamp.second);
        step.act();
        if (step.size == before->geometry.size) {
            // Taking the lamp off again marks the moment the step has been handled.
            clickCell(withIt, lamp);
            const ScreenBoard after = expectBoard(
                [&](const ScreenBoard &b) { return b.at(lamp.first, lamp.second) != Cell::Lamp; }, "the lamp taken off");
            EXPECT_TRUE(sameCells(after, *before)) << "expected the game in play:\n"
                                                   << before->ascii() << "got:\n" << after.ascii();
        } else {
            const ScreenBoard fresh = expectBoard(
                [&](const ScreenBoard &b) { return b.geometry.size == step.size && b.count(Cell::Lamp) == 0; },
                "a new game of the next size");
            expectFreshGame(fresh, step.size, step.what);
            if (step.size == twelveByTwelve.size) {
                EXPECT_EQ(fresh.geometry, twelveByTwelve.geometry);
            }
        }
    }
}

TEST_P(GameTest, WheelOverTheSizeSelectorKeepsTheGameInPlay)
{
    const auto lamp = putStrongLamp();
    ASSERT_NE(lamp.first, 0);

    // Wheel up and down over the size edit (first without, then with the focus) and the arrows.
    for (const QPoint &at : {sizeEdit, upArrow.center()}) {
        click({at}, Button::WheelUp);
        click({at}, Button::WheelDown, 2);
    }
    click({sizeEdit});
    click({sizeEdit}, Button::WheelUp, 3);
    // Taking the lamp off again marks the moment the wheel has been handled: the same game.
    clickCell(*start_, lamp);
    const ScreenBoard after = expectBoard(
        [&](const ScreenBoard &b) { return b.at(lamp.first, lamp.second) != Cell::Lamp; }, "the lamp taken off");
    EXPECT_TRUE(sameCells(after, *start_)) << "expected the game in play:\n"
                                           << start_->ascii() << "got:\n" << after.ascii();
}

// On a fresh board every cell that differs from the solution is a solution lamp: the hint puts
// one of them, with its light.
TEST_P(GameTest, HintPutsOneLampOfTheSolution)
{
    const GameState puzzle = startPuzzle();
    ASSERT_EQ(puzzle.boardSize, start_->geometry.size);
    click({hintButton});
    const ScreenBoard hinted =
        expectBoard([](const ScreenBoard &b) { return b.count(Cell::Lamp) == 1; }, "one lamp from the hint");
    for (int x = 1; x <= puzzle.boardSize; ++x) {
        for (int y = 1; y <= puzzle.boardSize; ++y) {
            if (hinted.at(x, y) != Cell::Lamp)
                continue;
            EXPECT_EQ(puzzle.solutionLamp[x][y], 1) << "the hint's lamp (" << x << ", " << y << ") is no solution lamp";
            EXPECT_TRUE(sameCells(hinted, withLamp(*start_, x, y))) << "its light:\n" << hinted.ascii();
        }
    }
}

// The rules are set in the game's own face (Verdana, or DejaVu Sans in its place) so that each
// of their lines fits the memo's width and all of them its height: a wider face wraps lines of
// its own and pushes the last ones out of sight, whatever text the memo holds.
TEST_P(GameTest, TheRulesFitTheMemoLineForLine)
{
    std::ifstream file(LAMPIRO_RULES, std::ios::binary);
    int printed = 0;
    for (std::string line; std::getline(file, line);)
        printed += line.find_first_not_of(" \r") != std::string::npos;
    const QRect memo(8, 128, 177, 313);
    const QImage text = shot().copy(onScreen(memo)).convertToFormat(QImage::Format_RGB32);
    const QRgb paper = text.pixel(text.width() - 1, text.height() - 1);
    // Lines on screen: runs of at least 4 rows with ink (an umlaut's dots alone make a shorter
    // one), as many times more as the pixel ratio, and where the last ink is.
    int shown = 0;
    int run = 0;
    int lastInk = -1;
    for (int y = 0; y < text.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < text.width() && !ink; ++x)
            ink = text.pixel(x, y) != paper;
        run = ink ? run + 1 : 0;
        shown += run == 4 * ratio();
        if (ink)
            lastInk = y;
    }
    EXPECT_EQ(shown, printed) << "lines on screen against lines of text";
    EXPECT_LT(lastInk, text.height() - 3 * ratio()) << "the last line runs into the memo's edge";
}

// A player without a pointer: Tab to the size field and Down twice for 6 x 6, F6 onto the
// board, and every solution lamp put with the arrows and Space.
TEST_P(GameTest, ASixBySixPuzzleSolvedWithTheKeyboardAlone)
{
    auto keys = [this](const QStringList &names) { GameFixture::keys(window_, names, 30); };
    keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Down")});
    const ScreenBoard six = expectBoard(
        [](const ScreenBoard &b) { return b.geometry.size == 6 && b.count(Cell::Lamp) == 0; }, "a new 6 x 6 board");
    // The screen tells clues from black cells but not their digits: every puzzle that fits is
    // tried in turn, its lamps taken off again where it does not solve.
    const auto matches = matchingPuzzles(catalogue(), six);
    ASSERT_FALSE(matches.empty()) << "not a puzzle of the catalogue:\n" << six.ascii();
    std::vector<Grid> solutions;
    for (const PuzzleMatch &match : matches)
        if (std::find(solutions.begin(), solutions.end(), match.game.solutionLamp) == solutions.end())
            solutions.push_back(match.game.solutionLamp);

    // F6 puts the keyboard's frame on the board. Wine without a window manager now and then
    // hands a key to another of its windows, so there F6 is sent again while no frame shows;
    // elsewhere a second F6 would only take the frame off again.
    auto framed = [this] {
        const QImage board = boardAreaOf(shot(), ratio());
        for (int y = 0; y < board.height(); y += 2)
            for (int x = 0; x < board.width(); x += 2)
                if (board.pixel(x, y) == qRgb(192, 0, 0))
                    return true;
        return false;
    };
    bool onBoard = false;
    const int attempts = isWindows(build()) ? 3 : 1;
    for (int attempt = 0; attempt < attempts && !onBoard; ++attempt) {
        keys({QStringLiteral("F6")});
        for (const QDeadlineTimer deadline(patientMs / attempts); !onBoard && !deadline.hasExpired();
             QThread::msleep(50))
            onBoard = framed();
    }
    ASSERT_TRUE(onBoard) << "no frame on the board after F6";
    // Presses each lamp cell of solution from the top-left corner, each seen on the screen
    // before the next, until a box opens.
    auto pressLamps = [&](const Grid &solution, bool on) {
        for (int y = 1; y <= 6; ++y) {
            for (int x = 1; x <= 6; ++x) {
                if (solution[x][y] != 1)
                    continue;
                QStringList presses{QStringLiteral("ctrl+Home")};
                for (int step = 1; step < x; ++step)
                    presses << QStringLiteral("Right");
                for (int step = 1; step < y; ++step)
                    presses << QStringLiteral("Down");
                presses << QStringLiteral("space");
                // The frame makes its own cell read as a lamp: it moves off a cell whose lamp went.
                if (!on)
                    presses << (x == 1 && y == 1 ? QStringLiteral("ctrl+End") : QStringLiteral("ctrl+Home"));
                keys(presses);
                const std::string what = "cell " + std::to_string(x) + "," + std::to_string(y) + " after "
                    + presses.join(u' ').toStdString();
                bool seen = false;
                std::string screen = "no board";
                for (const QDeadlineTimer deadline(patientMs); !seen && !deadline.hasExpired(); QThread::msleep(50)) {
                    if (desktop().lampiroWindows().size() > 1)
                        return;  // a box opened, and may cover the board
                    const auto board = readBoard();
                    seen = board && (board->at(x, y) == Cell::Lamp) == on;
                    if (board)
                        screen = board->ascii();
                }
                ASSERT_TRUE(seen) << what << "; the screen shows:\n" << screen;
            }
        }
    };
    auto congratulation = [this](int patience) {
        for (const QDeadlineTimer deadline(patience); !deadline.hasExpired(); QThread::msleep(50)) {
            for (const QString &window : desktop().lampiroWindows())
                if (window != window_)
                    return window;
        }
        return QString();
    };
    QString message;
    const Grid *solution = nullptr;
    for (const Grid &candidate : solutions) {
        pressLamps(candidate, true);
        // A wrong candidate waits out the whole patience: no shorter wait tells a box that is
        // late on a busy machine from one that never comes.
        message = congratulation(patientMs);
        if (!message.isEmpty()) {
            solution = &candidate;
            break;
        }
        pressLamps(candidate, false);
    }
    if (message.isEmpty())
        shot();  // what the keys left, for the failure
    ASSERT_FALSE(message.isEmpty()) << "no congratulation after " << solutions.size() << " candidate solutions";
    pressKey(message, QStringLiteral("Return"));
    const ScreenBoard solved =
        expectBoard([](const ScreenBoard &b) { return b.count(Cell::White) == 0; }, "every white cell lit");
    for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 6; ++y)
            EXPECT_EQ(solved.at(x, y) == Cell::Lamp, (*solution)[x][y] == 1) << x << "," << y;
}

TEST_P(GameTest, BoardSolvedByClicksIsCongratulatedAndStopsClock)
{
    const GameState puzzle = startPuzzle();
    ASSERT_EQ(puzzle.boardSize, start_->geometry.size);
    ASSERT_TRUE(clockMovesFrom(clockPixels())) << "the clock does not run during the game";
    const QString message = solveByClicks(puzzle);
    ASSERT_FALSE(message.isEmpty()) << "no congratulation after the solving clicks";
    EXPECT_TRUE(clockMovesFrom(clockPixels())) << "the clock stands while the message is open";

    pressKey(message, QStringLiteral("Return"));
    bool closed = false;
    for (const QDeadlineTimer deadline(patientMs); !closed && !deadline.hasExpired();
         QThread::msleep(50))
        closed = !desktop().lampiroWindows().contains(message);
    ASSERT_TRUE(closed) << "the congratulation does not close on Enter";

    const ScreenBoard solved = expectBoard(
        [](const ScreenBoard &b) { return b.count(Cell::White) == 0; }, "every white cell lit");
    for (int x = 1; x <= puzzle.boardSize; ++x) {
        for (int y = 1; y <= puzzle.boardSize; ++y) {
            EXPECT_EQ(solved.at(x, y) == Cell::Lamp, puzzle.solutionLamp[x][y] == 1)
                << "cell (" << x << ", " << y << ") of\n" << solved.ascii();
        }
    }

    EXPECT_TRUE(clockStands()) << "the clock still runs after the congratulation";
    EXPECT_EQ(desktop().lampiroWindows(), QStringList{window_}) << "a second congratulation";
}

// What only X has: its selections, a desktop's colour scheme, a window manager's frame.
using GameOnXTest = GameFixture;

// The rules memo takes pastes of the X selection and the clipboard, and a paste while nobody
// owns either inserts nothing instead of ending the game.
TEST_F(GameOnXTest, PasteIntoTheMemoWithAndWithoutASelectionOwner)
{
    // The premise: on this fresh server nobody owns the selection or the clipboard.
    for (const char *selection : {"primary", "clipboard"}) {
        const ToolResult owner = server_->run(
            QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                      QString::fromLatin1(selection)});
        ASSERT_NE(owner.exitCode, 0) << selection << " is owned: " << owner.output.toStdString();
    }

    click({inMemo});
    click({inMemo}, Button::Middle);
    pressKey(window_, QStringLiteral("ctrl+v"));
    pressKey(window_, QStringLiteral("shift+Insert"));
    ASSERT_NO_FATAL_FAILURE(expectGameAnswers("the pastes of nothing"));

    // Owners for both: the selection by a middle click, the clipboard by Ctrl+V and Shift+Insert.
    std::vector<std::unique_ptr<QProcess>> owners;
    for (const auto &[selection, text] : {std::pair{"primary", "Lampenfieber"},
                                          std::pair{"clipboard", "Schattenspiel"}}) {
        auto &owner = owners.emplace_back(std::make_unique<QProcess>());
        owner->setProcessEnvironment(server_->environment());
        owner->start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                               QString::fromLatin1(selection)});
        ASSERT_TRUE(owner->waitForStarted(patientMs));
        owner->write(text);
        owner->waitForBytesWritten(patientMs);  // no event loop here writes it for us
        owner->closeWriteChannel();
    }
    // xclip owns its selection once it has read its input; wait until it answers.
    for (const char *selection : {"primary", "clipboard"}) {
        bool owned = false;
        for (const QDeadlineTimer deadline(patientMs); !owned && !deadline.hasExpired();
             QThread::msleep(50)) {
            owned = server_->run(QStringLiteral("xclip"),
                                 {QStringLiteral("-o"), QStringLiteral("-selection"),
                                  QString::fromLatin1(selection)}).exitCode == 0;
        }
        ASSERT_TRUE(owned) << selection;
    }
    click({inMemo}, Button::Middle);
    pressKey(window_, QStringLiteral("ctrl+v"));
    pressKey(window_, QStringLiteral("shift+Insert"));
    const QString memo = memoText();
    EXPECT_EQ(memo.count(QStringLiteral("Lampenfieber")), 1) << memo.toStdString();
    EXPECT_EQ(memo.count(QStringLiteral("Schattenspiel")), 2) << memo.toStdString();
    EXPECT_EQ(game_.state(), QProcess::Running);
    for (auto &owner : owners) {
        owner->kill();
        owner->waitForFinished(3'000);
    }
}

// Whether after is before with pasted inserted at one place.
bool isInsertion(const QString &before, const QString &after, const QString &pasted)
{
    for (qsizetype at = 0; at <= before.size(); ++at) {
        if (after == before.left(at) + pasted + before.mid(at))
            return true;
    }
    return false;
}

// A program that quits right after copying answers the first requests and gives its selection
// up at once. One that answered only the list of formats leaves the paste no owner to read
// from: it inserts nothing, by the middle button, Ctrl+V and Shift+Insert alike. One that
// handed out its text leaves that text, and one that offered HTML beside the text (as a browser
// does) leaves the text, never the markup; a memo of plain text takes no formatting.
TEST_F(GameOnXTest, PasteFromAnOwnerThatVanishesAfterAnswering)
{
    struct Paste {
        const char *selection;
        const char *how;  // an xdotool key, or "middle" for the middle button
        QStringList offers;  // the text and the HTML the owner hands out; none: the formats only
        const char *pasted;
    };
    const Paste pastes[] = {
        {"PRIMARY", "middle", {}, ""},
        {"CLIPBOARD", "ctrl+v", {}, ""},
        {"CLIPBOARD", "shift+Insert", {}, ""},
        {"CLIPBOARD", "ctrl+v", {QString::fromUtf8("Glühbirne")}, "Glühbirne"},
        {"PRIMARY", "middle", {QStringLiteral("fett und mager"), QStringLiteral("<b>fett</b> und mager")},
         "fett und mager"},
    };
    QString memo = rulesText();
    for (const Paste &paste : pastes) {
        SCOPED_TRACE(std::string(paste.selection) + " by " + paste.how + " from an owner of "
                     + (paste.offers.isEmpty() ? std::string("nothing") : paste.offers.join(u'|').toStdString()));
        click({inMemo});
        QProcess owner;
        owner.setProcessEnvironment(server_->environment());
        owner.start(QStringLiteral(LAMPIRO_VANISHING_OWNER), QStringList{QString::fromLatin1(paste.selection)} + paste.offers);
        ASSERT_TRUE(owner.waitForReadyRead(patientMs)) << owner.readAllStandardError().toStdString();
        ASSERT_EQ(owner.readLine().trimmed(), "owned");
        if (std::string_view(paste.how) == "middle")
            click({inMemo}, Button::Middle);
        else
            pressKey(window_, QString::fromLatin1(paste.how));
        ASSERT_TRUE(owner.waitForFinished(patientMs)) << "the game never asked for the selection";
        ASSERT_EQ(owner.exitCode(), 0) << owner.readAllStandardError().toStdString();
        ASSERT_FALSE(game_.waitForFinished(500)) << "the game ended on the paste";
        // The memo holds the rules and exactly what was pasted, nothing else.
        const QString before = memo;
        memo = memoText();
        EXPECT_TRUE(isInsertion(before, memo, QString::fromUtf8(paste.pasted)))
            << "expected \"" << paste.pasted << "\" inserted into\n" << before.toStdString()
            << "\ngot\n" << memo.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(expectGameAnswers("the pastes"));
}

// What only Wayland has: selections handed over by the compositor, the activation token.
class GameOnWaylandTest : public GameFixture {
protected:
    Build build() const override { return Build::Wayland; }

    // Starts a Wayland owner of the clipboard or, with --primary, of the selection, and waits
    // until sway has handed it over: wl-copy for the text alone, our own owner for the text with
    // HTML beside it.
    std::unique_ptr<QProcess> startOwner(const QStringList &arguments, const QString &text, const char *html)
    {
        auto owner = std::make_unique<QProcess>();
        owner->setProcessEnvironment(desktop().environment());
        const bool primary = arguments.contains(QStringLiteral("--primary"));
        if (html) {
            owner->start(QStringLiteral(LAMPIRO_WAYLAND_OWNER),
                         {primary ? QStringLiteral("primary") : QStringLiteral("clipboard"), text, QString::fromUtf8(html)});
            EXPECT_TRUE(owner->waitForReadyRead(patientMs)) << owner->readAllStandardError().toStdString();
            EXPECT_EQ(owner->readLine().trimmed(), "owned");
            return owner;
        }
        // --foreground: the process that owns it is the one that we can end.
        owner->start(QStringLiteral("wl-copy"), QStringList{QStringLiteral("--foreground")} + arguments + QStringList{text});
        EXPECT_TRUE(owner->waitForStarted(patientMs));
        const QStringList which = primary ? QStringList{QStringLiteral("--primary")} : QStringList{};
        bool owned = false;
        for (const QDeadlineTimer deadline(patientMs); !owned && !deadline.hasExpired(); QThread::msleep(30))
            owned = desktop().run(QStringLiteral("wl-paste"), which + QStringList{QStringLiteral("--list-types")}).exitCode == 0;
        EXPECT_TRUE(owned) << arguments.join(u' ').toStdString();
        return owner;
    }
};

// A paste from another Wayland client into the memo, by the selection (middle button) and the
// clipboard (Ctrl+V, Shift+Insert): from an owner that stays, one that quits after handing its
// text out once (wl-copy --paste-once), and one that quit before the paste: nothing is inserted.
// An owner that offers HTML beside the text, as a browser does, gives the memo the text, never
// the markup.
TEST_F(GameOnWaylandTest, PasteFromWaylandClients)
{
    struct Paste {
        QStringList owner;  // wl-copy's options; with HTML, --primary alone counts
        const char *offered;
        const char *html;   // offered beside the text, or none
        const char *how;    // a key, or "middle" for the middle button
        bool ownerQuitsFirst;
        const char *pasted;
    };
    const Paste pastes[] = {
        {{}, "Glühbirne", nullptr, "ctrl+v", false, "Glühbirne"},
        {{QStringLiteral("--primary")}, "Lampenfieber", nullptr, "middle", false, "Lampenfieber"},
        {{QStringLiteral("--paste-once")}, "Schattenspiel", nullptr, "shift+Insert", false, "Schattenspiel"},
        {{QStringLiteral("--primary"), QStringLiteral("--paste-once")}, "Schatten", nullptr, "middle", false, "Schatten"},
        {{}, "weg", nullptr, "ctrl+v", true, ""},
        {{QStringLiteral("--primary")}, "fett und mager", "<b>fett</b> und mager", "middle", false, "fett und mager"},
        {{}, "hell und dunkel", "<p><i>hell</i> und dunkel</p>", "ctrl+v", false, "hell und dunkel"},
    };
    QString memo = rulesText();
    for (const Paste &paste : pastes) {
        SCOPED_TRACE(paste.owner.join(u' ').toStdString() + " offering \"" + paste.offered + "\""
                     + (paste.html ? std::string(" and ") + paste.html : std::string()) + " by " + paste.how
                     + (paste.ownerQuitsFirst ? ", the owner gone" : ""));
        click({inMemo});
        const auto owner = startOwner(paste.owner, QString::fromUtf8(paste.offered), paste.html);
        if (paste.ownerQuitsFirst) {
            owner->terminate();
            ASSERT_TRUE(owner->waitForFinished(patientMs));
        }
        if (std::string_view(paste.how) == "middle")
            click({inMemo}, Button::Middle);
        else
            pressKey(window_, QString::fromLatin1(paste.how));
        if (paste.owner.contains(QStringLiteral("--paste-once"))) {
            EXPECT_TRUE(owner->waitForFinished(patientMs)) << "the game never took the text";
        }
        ASSERT_FALSE(game_.waitForFinished(300)) << "the game ended on the paste";
        // The memo holds the rules and exactly what was pasted, nothing else. The text comes
        // through a pipe from the owner after the press: it is waited for, and a paste of
        // nothing is given a second to show anything.
        const QString before = memo;
        for (const QDeadlineTimer deadline(*paste.pasted ? patientMs : 1'000); memo == before && !deadline.hasExpired();)
            memo = memoText();
        EXPECT_TRUE(isInsertion(before, memo, QString::fromUtf8(paste.pasted)))
            << "expected \"" << paste.pasted << "\" inserted into\n" << before.toStdString() << "\ngot\n"
            << memo.toStdString();
        owner->kill();
        owner->waitForFinished(3'000);
    }
    ASSERT_NO_FATAL_FAILURE(expectGameAnswers("the pastes"));
}

// A launcher, clicked, asks the compositor for a token and starts the game with it in
// XDG_ACTIVATION_TOKEN; the game hands it back for its window, which completes its start: sway,
// told to focus a window on such a request, brings the game up from the workspace it was put
// on out of sight. Started without a token, it stays there. (From sway 1.8 only a token bound to
// a click in the launcher's window focuses; wayland_input's token is.)
TEST(WaylandStartupOnWaylandTest, TheActivationTokenBringsTheWindowUp)
{
    if (!waylandCases)
        GTEST_SKIP() << "built without the Wayland cases";
    WaylandSession session(QStringLiteral("focus_on_window_activation focus\n"
                                          "assign [app_id=\"lampiro\"] workspace 3\n"));
    ASSERT_TRUE(session.isRunning()) << session.failure().toStdString();
    for (const bool withToken : {true, false}) {
        SCOPED_TRACE(withToken ? "with a token" : "without a token");
        QProcessEnvironment environment = session.environment();
        if (withToken) {
            const QString token = session.activationToken();
            ASSERT_FALSE(token.isEmpty());
            environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), token);
        }
        QProcess game;
        game.setProcessEnvironment(environment);
        game.setProcessChannelMode(QProcess::MergedChannels);
        game.start(QStringLiteral(LAMPIRO_EXECUTABLE), {});
        ASSERT_TRUE(game.waitForStarted(patientMs));
        QString window;
        for (const QDeadlineTimer deadline(patientMs); window.isEmpty() && !deadline.hasExpired(); QThread::msleep(30)) {
            const QStringList windows = session.windowsTitledLampiro(false);
            window = windows.isEmpty() ? QString() : windows.front();
        }
        ASSERT_FALSE(window.isEmpty()) << "no window: " << game.readAll().toStdString();
        bool focused = false;
        for (const QDeadlineTimer deadline(withToken ? patientMs : 1'500); !focused && !deadline.hasExpired(); QThread::msleep(50))
            focused = session.isFocused(window);
        EXPECT_EQ(focused, withToken);
        game.terminate();
        game.waitForFinished(3'000);
        ASSERT_TRUE(session.command(QStringLiteral("workspace 1")));
    }
}

// Without a window manager nobody answers a request for a window's frame, and a window that
// asked would wait out its patience, a quarter of a second, before it shows. Such a request
// goes to the root window, where any client may watch for it.
class WatchedRootTest : public GameOnXTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_->isRunning()) << server_->failure().toStdString();
        watcher_ = XOpenDisplay(server_->display().toLatin1().constData());
        ASSERT_NE(watcher_, nullptr);
        XSelectInput(watcher_, DefaultRootWindow(watcher_), SubstructureNotifyMask);
        XSync(watcher_, False);
        GameOnXTest::SetUp();
    }

    void TearDown() override
    {
        GameOnXTest::TearDown();
        if (watcher_)
            XCloseDisplay(watcher_);
    }

    // The client messages named `type` that reached the root since SetUp.
    int messagesToTheRoot(const char *type)
    {
        const Atom wanted = XInternAtom(watcher_, type, False);
        XSync(watcher_, False);
        int count = 0;
        while (XPending(watcher_)) {
            XEvent event;
            XNextEvent(watcher_, &event);
            count += event.type == ClientMessage && event.xclient.message_type == wanted ? 1 : 0;
        }
        return count;
    }

    Display *watcher_ = nullptr;
};

TEST_F(WatchedRootTest, WithoutAWindowManagerTheGameShowsWithoutAskingForItsFrame)
{
    // The game's window stands: whatever it asked before it was mapped has reached the root.
    EXPECT_EQ(messagesToTheRoot("_NET_REQUEST_FRAME_EXTENTS"), 0)
        << "the game asked for its frame although no window manager offers to answer";
}

// The game under GNOME's dark scheme, through Qt's GTK platform theme: the panel keeps its light
// colour, and the text on it must stay legible.
using test::legible;
using test::TextContrast;
using test::textContrast;

class DarkSchemeTest : public GameFixture {
protected:
    QProcessEnvironment gameEnvironment() override
    {
        QProcessEnvironment environment = GameFixture::gameEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
        environment.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita:dark"));
        return environment;
    }
};

TEST_F(DarkSchemeTest, TheTextOnThePanelStaysLegible)
{
    const QImage window = shot();
    // The premise: the scheme is dark, as the button drawn in its colours shows.
    const QColor button = QColor::fromRgb(textContrast(window, QRect(44, 72, 105, 17)).background);
    ASSERT_LT(button.lightness(), 100) << "not a dark scheme: the button is " << button.name().toStdString();
    const std::pair<const char *, QRect> texts[] = {
        {"Spielstufe", QRect(24, 36, 62, 14)},
        {"the clock", QRect(64, 102, 64, 16)},
        {"the rules", QRect(8, 128, 177, 313)},
        {"the size field", QRect(107, 35, 43, 16)},
    };
    for (const auto &[what, area] : texts) {
        const TextContrast contrast = textContrast(window, area);
        EXPECT_TRUE(legible(contrast)) << what << ": " << testing::PrintToString(contrast);
    }
}

// The game under a window manager that frames its windows (openbox, a title bar of 20 pixels):
// the window and its boxes are centred frame and all.
class FramedGameTest : public GameFixture {
protected:
    static void SetUpTestSuite()
    {
        GameFixture::SetUpTestSuite();
        if (!server_->isRunning())
            return;
        windowManager_ = std::make_unique<QProcess>();
        QProcessEnvironment environment = server_->environment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        windowManager_->setProcessEnvironment(environment);
        windowManager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // It is ready once it has put its check window on the root.
        for (const QDeadlineTimer deadline(patientMs); !deadline.hasExpired(); QThread::msleep(50)) {
            const ToolResult root = server_->run(QStringLiteral("xprop"),
                                                 {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            if (root.output.contains("window id"))
                return;
        }
    }

    static void TearDownTestSuite()
    {
        if (windowManager_) {
            windowManager_->terminate();
            windowManager_->waitForFinished(3'000);
            windowManager_.reset();
        }
        GameFixture::TearDownTestSuite();
    }

    // The window's frame on the screen: its client area grown by the frame the window manager
    // reports; empty when it reports none.
    QRect frameOf(const QString &window)
    {
        const QString extents = QString::fromLocal8Bit(
            server_->run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")}).output);
        const auto frame = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
        if (!frame.hasMatch())
            return {};
        const QMargins margins(frame.captured(1).toInt(), frame.captured(3).toInt(), frame.captured(2).toInt(),
                               frame.captured(4).toInt());
        return clientRect(*server_, window) + margins;
    }

    void expectCentred(const QString &window, const char *what)
    {
        const QRect frame = frameOf(window);
        ASSERT_FALSE(frame.isEmpty()) << what << ": the window manager reports no frame";
        EXPECT_GT(frame.height(), clientSize(*server_, window).height()) << what << ": no title bar";
        EXPECT_EQ(frame.topLeft(), centredCorner(frame.size()))
            << what << ": frame " << frame.width() << " x " << frame.height();
    }

    static inline QTemporaryDir home_;
    static inline std::unique_ptr<QProcess> windowManager_;
};

TEST_F(FramedGameTest, TheWindowAndTheCongratulationAreCentredWithTheirFrames)
{
    expectCentred(window_, "the window");
    const GameState puzzle = startPuzzle();
    ASSERT_EQ(puzzle.boardSize, start_->geometry.size);
    const QString message = solveByClicks(puzzle);
    ASSERT_FALSE(message.isEmpty()) << "no congratulation after the solving clicks";
    expectCentred(message, "the congratulation");
}

// How a Windows player installs: for every user of the machine (as an administrator's
// deployment does) or for themselves alone, without administrator rights.
struct InstallMode {
    const char *name;  // the installer's command-line switch without its slash
    const char *folder;  // under the prefix's drive C:, %USER% for the Wine user's folder
    const char *startMenu;
    const char *registry;  // where Apps & Features finds the uninstaller
};

void PrintTo(const InstallMode &mode, std::ostream *out)
{
    *out << mode.name;
}

const InstallMode installModes[] = {
    {"AllUsers", "Program Files/Lampiro", "ProgramData/Microsoft/Windows/Start Menu/Programs", "HKLM"},
    {"CurrentUser", "users/%USER%/AppData/Local/Programs/Lampiro",
     "users/%USER%/AppData/Roaming/Microsoft/Windows/Start Menu/Programs", "HKCU"},
};

// The installer run silently in each mode (/S /AllUsers, /S /CurrentUser); the game it installs
// starts and draws its board; its uninstaller takes away all it installed, wherever that was.
class WindowsInstallerTest : public GameFixture, public testing::WithParamInterface<InstallMode> {
protected:
    Build build() const override { return Build::Windows; }

    void SetUp() override
    {
        if (!windowsGame_.available() || !QFileInfo(installer()).isFile())
            GTEST_SKIP() << "no Windows installer given: make windows-test names one";
        folder_ = QDir(inDriveC(GetParam().folder));
        startMenuEntry_ = inDriveC(GetParam().startMenu) + QStringLiteral("/Lampiro.lnk");
        const ToolResult installed = windowsGame_.run(
            *server_, {installer(), QStringLiteral("/S"), QLatin1Char('/') + QLatin1String(GetParam().name)});
        ASSERT_TRUE(installed.finished && installed.exitCode == 0) << installed.errors.toStdString();
        ASSERT_TRUE(folder_.exists(QStringLiteral("lampiro.exe"))) << "nothing in " << folder_.path().toStdString();
        windowsGame_.useProgram(folder_.filePath(QStringLiteral("lampiro.exe")));
        GameFixture::SetUp();
    }

    static QString installer()
    {
        return QProcessEnvironment::systemEnvironment().value(QStringLiteral("LAMPIRO_WINDOWS_INSTALLER"));
    }

    // A path under the prefix's drive C:, with the one user folder that Wine made for %USER%.
    QString inDriveC(const QString &path) const
    {
        const QDir driveC(windowsGame_.prefix() + QStringLiteral("/drive_c"));
        const QStringList users = QDir(driveC.filePath(QStringLiteral("users")))
                                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                      .filter(QRegularExpression(QStringLiteral("^(?!Public$)")));
        return driveC.filePath(QString(path).replace(QStringLiteral("%USER%"), users.value(0)));
    }

    // The Apps & Features entry under HKLM or HKCU; empty where there is none.
    QString uninstallEntry(const QString &registry)
    {
        const ToolResult entry = windowsGame_.run(
            *server_, {QStringLiteral("reg"), QStringLiteral("query"),
                       registry + QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lampiro")});
        return entry.exitCode == 0 ? QString::fromLocal8Bit(entry.output) : QString();
    }

    QDir folder_;
    QString startMenuEntry_;
};

INSTANTIATE_TEST_SUITE_P(, WindowsInstallerTest, testing::ValuesIn(installModes),
                         [](const testing::TestParamInfo<InstallMode> &info) { return std::string(info.param.name); });

TEST_P(WindowsInstallerTest, InstallsSilentlyStartsTheGameAndUninstallsEveryFile)
{
    const QString registry = QString::fromLatin1(GetParam().registry);
    const QString otherRegistry = registry == QStringLiteral("HKLM") ? QStringLiteral("HKCU") : QStringLiteral("HKLM");
    EXPECT_EQ(start_->geometry, tenByTen.geometry) << "the installed game's board";
    QStringList files;
    for (QDirIterator it(folder_.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << folder_.relativeFilePath(it.next());
    for (const char *expected : {"lampiro.exe", "uninstall.exe", "LIESMICH.txt", "LIZENZEN.txt",
                                 "Lizenzen/Qt-LGPL-3.0.txt", "Lizenzen/Qt-Debian-copyright.txt"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(expected))) << expected << " in " << files.join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(startMenuEntry_)) << "no Start menu entry at " << startMenuEntry_.toStdString();
    const QString entry = uninstallEntry(registry);
    EXPECT_TRUE(entry.contains(QRegularExpression(QStringLiteral("DisplayVersion\\s+REG_SZ\\s+1\\.0\\.0"))))
        << registry.toStdString() << ": " << entry.toStdString();
    EXPECT_TRUE(entry.contains(QRegularExpression(QStringLiteral("Publisher\\s+REG_SZ\\s+The Lampiro developers"))))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("uninstall.exe"))) << entry.toStdString();
    EXPECT_EQ(uninstallEntry(otherRegistry), QString()) << "listed under " << otherRegistry.toStdString() << " too";

    game_.terminate();
    game_.waitForFinished(3'000);
    // The uninstaller runs from a copy of itself, which it starts and leaves: Wine's server
    // ends once that copy has finished.
    const ToolResult uninstalled =
        windowsGame_.run(*server_, {folder_.filePath(QStringLiteral("uninstall.exe")), QStringLiteral("/S")});
    ASSERT_TRUE(uninstalled.finished && uninstalled.exitCode == 0) << uninstalled.errors.toStdString();
    windowsGame_.waitForWine();
    for (const QString &file : files)
        EXPECT_FALSE(folder_.exists(file)) << "left behind: " << file.toStdString();
    EXPECT_FALSE(folder_.exists()) << "the folder is left behind";
    EXPECT_FALSE(QFileInfo::exists(startMenuEntry_)) << "the Start menu entry is left behind";
    EXPECT_EQ(uninstallEntry(registry), QString()) << "still listed in Apps & Features";
}

}  // namespace
}  // namespace lampiro::e2e

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // QProcess wants an application object; no display is needed for that.
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
