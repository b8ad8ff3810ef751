// Long random play on the real window: every kind of input a player can give, checked after each.
//
// The run is reproducible from its seed, which it prints first. Replay a failure with
//   LAMPIRO_RANDOMPLAY_SEED=<seed> [LAMPIRO_RANDOMPLAY_EVENTS=<count>] randomplay_tests
#include "support/board_invariants.h"
#include "support/counting_random.h"
#include "support/message_box_closer.h"

#include "logic/catalogue.h"
#include "logic/lighting.h"
#include "logic/random.h"
#include "logic/solved.h"
#include "controls/updownselector.h"
#include "boardview/boardlayout.h"
#include "boardview/boardview.h"
#include "gamewindow.h"
#include "support/window_parts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#ifndef LAMPIRO_RANDOMPLAY_DEFAULT_EVENTS
#define LAMPIRO_RANDOMPLAY_DEFAULT_EVENTS 100000
#endif

namespace lampiro::test {
namespace {

constexpr std::uint64_t defaultSeed = 20261215;

// The offscreen platform warns on every message box that it cannot pass size hints on.
void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << std::endl;
}

std::uint64_t fromEnvironment(const char *name, std::uint64_t fallback)
{
    const char *text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

class RandomPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed = fromEnvironment("LAMPIRO_RANDOMPLAY_SEED", defaultSeed);
        events = fromEnvironment("LAMPIRO_RANDOMPLAY_EVENTS", LAMPIRO_RANDOMPLAY_DEFAULT_EVENTS);
        std::cout << "random play: seed " << seed << ", " << events << " events (replay with "
                  << "LAMPIRO_RANDOMPLAY_SEED=" << seed << ")" << std::endl;
        driver.seed(seed);
        qInstallMessageHandler(quietOffscreenWarnings);
        gameRandom = std::make_unique<CountingRandom>(static_cast<std::uint32_t>(seed * 2654435761u));
        window = std::make_unique<GameWindow>();
        window->setRandomSource(gameRandom.get());
        parts = std::make_unique<WindowParts>(*window);
        closer = std::make_unique<MessageBoxCloser>([this] { return parts->clockTimer->isActive(); });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const auto arrows = parts->sizeSelector->findChildren<QAbstractButton *>();
        ASSERT_EQ(arrows.size(), 2);
        up = parts->sizeSelector->upArrow();
        down = parts->sizeSelector->downArrow();
    }

    void TearDown() override { qInstallMessageHandler(nullptr); }

    GameState &game() { return window->game(); }

    int uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(driver); }
    bool chance(int percent) { return uniform(100) < percent; }

    Qt::MouseButton anyButton()
    {
        static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton,
                                                      Qt::RightButton, Qt::MiddleButton};
        return buttons[uniform(4)];
    }

    Qt::KeyboardModifiers anyModifiers()
    {
        static constexpr Qt::KeyboardModifier single[] = {
            Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
            Qt::KeypadModifier, Qt::MetaModifier};
        Qt::KeyboardModifiers modifiers = single[uniform(6)];
        if (chance(15))
            modifiers |= single[uniform(6)];
        return modifiers;
    }

    QWidget *focused() { return QApplication::focusWidget() ? QApplication::focusWidget() : window.get(); }

    // The pixel at the centre of a board cell, or anywhere inside it, as the last drawing placed it.
    QPoint cellPixel(int x, int y, bool exactCentre)
    {
        const int cell = parts->board->shownLayout().cellSize;
        if (exactCentre) {
            const BoxPoint middle = cellMiddle(origin(), cell, x, y);
            return QPoint(middle.x, middle.y);
        }
        const BoxPoint corner = cellTopLeft(origin(), cell, x, y);
        return QPoint(corner.x, corner.y) + QPoint(uniform(cell), uniform(cell));
    }

    // The cell a board press at a pixel of the board view hits, or none.
    std::optional<QPoint> cellAt(QPoint pixel)
    {
        const auto cell = cellAtPoint(origin(), game().boardSize, parts->board->shownLayout().cellSize, pixel.x(), pixel.y());
        if (!cell)
            return std::nullopt;
        return QPoint(cell->x, cell->y);
    }

    // The board's top-left pixel in the board as the last drawing placed it.
    BoxPoint origin()
    {
        return boardOrigin(parts->board->width(), parts->board->height(), game().boardSize, parts->board->shownLayout().cellSize);
    }

    // What one event is expected to do, stated before it runs.
    struct Expectation {
        int newGames = 0;
        int sizeStep = 0;           // +1 / -1: the selector moves, if within its limits
        bool paints = false;        // the board is drawn and judged afterwards
        std::vector<QPoint> presses;  // board cells pressed in order (a double click: twice)
    };

    // A step of the selector starts a game exactly when it stays within 6 .. 14.
    void expectStep(Expectation &e, int direction)
    {
        const int next = parts->sizeSelector->value() + 2 * direction;
        if (next >= 6 && next <= 14) {
            e.sizeStep = direction;
            e.newGames = 1;
            e.paints = true;
        }
    }

    void expectEnter(Expectation &e, Qt::KeyboardModifiers modifiers)
    {
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            e.newGames = 1;
            e.paints = true;
        }
    }

    void pressBoard(Expectation &e, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        e.paints = true;
        if (const auto cell = cellAt(pixel))
            e.presses.push_back(*cell);
        QTest::mousePress(parts->board, button, modifiers, pixel);
        QTest::mouseRelease(parts->board, button, modifiers, pixel);
    }

    // A press and release of any button at any pixel of the window, on whatever lies there.
    std::string clickAnywhere(Expectation &e)
    {
        const QPoint at(uniform(window->width()), uniform(window->height()));
        const Qt::MouseButton button = anyButton();
        const Qt::KeyboardModifiers modifiers = chance(80) ? Qt::NoModifier : anyModifiers();
        QWidget *target = window->childAt(at);
        if (!target)
            target = window.get();
        const QPoint local = target->mapFrom(window.get(), at);
        std::ostringstream what;
        what << "press button " << button << " modifiers " << modifiers << " at window (" << at.x()
             << ", " << at.y() << ") on " << target->metaObject()->className();
        if (target == parts->board) {
            pressBoard(e, local, button, modifiers);
            return what.str();
        }
        // Buttons act on the left button only, whatever the modifiers.
        if (button == Qt::LeftButton) {
            if (target == parts->newGameButton) {
                e.newGames = 1;
                e.paints = true;
            } else if (target == parts->hintButton) {
                e.paints = true;
            } else if (target == up || target == down) {
                expectStep(e, target == up ? +1 : -1);
            }
        }
        QTest::mousePress(target, button, modifiers, local);
        QTest::mouseRelease(target, button, modifiers, local);
        return what.str();
    }

    // One random event; returns what it was, for the failure report.
    std::string playOne(Expectation &e)
    {
        // While focused, the player works on the board: hints and presses on cells that differ
        // from the stored solution, which is how boards get solved and congratulated.
        const int roll = uniform(100);
        if (focusing ? roll < 45 : roll < 10) {
            e.paints = true;
            if (chance(50)) {
                QTest::mouseClick(parts->hintButton, Qt::LeftButton);
                return "hint by the button";
            }
            window->showHint();
            return "hint";
        }
        if (focusing ? roll < 85 : roll < 30) {
            const int n = game().boardSize;
            std::vector<QPoint> differing;
            for (int x = 1; x <= n; ++x)
                for (int y = 1; y <= n; ++y)
                    if (game().lamp[x][y] != game().solutionLamp[x][y])
                        differing.emplace_back(x, y);
            const QPoint cell = !differing.empty() && chance(80)
                ? differing[static_cast<std::size_t>(uniform(static_cast<int>(differing.size())))]
                : QPoint(uniform(n) + 1, uniform(n) + 1);
            const QPoint pixel = cellPixel(cell.x(), cell.y(), chance(50));
            pressBoard(e, pixel, anyButton(), chance(80) ? Qt::NoModifier : anyModifiers());
            return "press on cell (" + std::to_string(cell.x()) + ", " + std::to_string(cell.y()) + ")";
        }
        if (roll < 45) {
            // Clock ticks come only from the running timer.
            if (parts->clockTimer->isActive())
                tick(parts->clockTimer);
            return "clock tick";
        }
        if (focusing) {
            // Harmless input keeps the focus phase realistic without leaving the board.
            QTest::keyClick(focused(), chance(50) ? Qt::Key_Tab : Qt::Key_Backtab);
            return "tab while focused";
        }
        if (roll < 62)
            return clickAnywhere(e);
        if (roll < 67) {
            const int n = game().boardSize;
            const QPoint cell(uniform(n) + 1, uniform(n) + 1);
            const QPoint pixel = cellPixel(cell.x(), cell.y(), false);
            e.paints = true;
            if (const auto hit = cellAt(pixel)) {
                e.presses.push_back(*hit);
                e.presses.push_back(*hit);
            }
            // Through the window system, so that Qt turns the presses into a double click the
            // way it does on a desktop.
            QTest::mouseDClick(window->windowHandle(), anyButton(), {},
                               parts->board->mapTo(window.get(), pixel));
            return "double click on cell (" + std::to_string(cell.x()) + ", " + std::to_string(cell.y()) + ")";
        }
        if (roll < 77) {
            const Qt::KeyboardModifiers modifiers = chance(40) ? Qt::NoModifier : anyModifiers();
            const Qt::Key key = modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
            QWidget *target = focused();
            expectEnter(e, modifiers);
            QTest::keyClick(target, key, modifiers);
            std::ostringstream what;
            what << "Enter modifiers " << modifiers << " on " << target->metaObject()->className();
            return what.str();
        }
        if (roll < 82) {
            const bool back = chance(30);
            const std::string from = focused()->metaObject()->className();
            QTest::keyClick(focused(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            const QWidget *now = QApplication::focusWidget();
            tabFault = now != parts->newGameButton && now != parts->hintButton && now != parts->sizeField;
            return std::string(back ? "Shift+Tab" : "Tab") + " from " + from + " to "
                + (now ? now->metaObject()->className() : "nothing");
        }
        if (roll < 90) {
            parts->sizeField->setFocus();
            static constexpr Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
            const Qt::Key key = keys[uniform(4)];
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                expectStep(e, key == Qt::Key_Up ? +1 : -1);
            QTest::keyClick(parts->sizeField, key);
            return "arrow key " + std::to_string(key) + " in the size edit";
        }
        if (roll < 96) {
            QAbstractButton *arrow = chance(50) ? up : down;
            expectStep(e, arrow == up ? +1 : -1);
            QTest::mouseClick(arrow, Qt::LeftButton);
            return arrow == up ? "selector up" : "selector down";
        }
        e.newGames = 1;
        e.paints = true;
        QTest::mouseClick(parts->newGameButton, Qt::LeftButton);
        return "new game by the button";
    }

    std::uint64_t seed = defaultSeed;
    std::uint64_t events = 0;
    std::mt19937_64 driver;
    std::unique_ptr<CountingRandom> gameRandom;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowParts> parts;
    std::unique_ptr<MessageBoxCloser> closer;
    QAbstractButton *up = nullptr;
    QAbstractButton *down = nullptr;
    bool focusing = false;
    bool tabFault = false;
};

TEST_F(RandomPlay, EveryEventLeavesTheGameConsistent)
{
    std::deque<std::string> recent;  // the last events, for the report
    struct Kind {
        int count = 0;
        qint64 nanoseconds = 0;
    };
    std::map<std::string, Kind> kinds;
    // Whether the board was found solved since the last new game: the clock's expected state.
    bool solvedSinceNewGame = false;
    int expectedCongratulations = 0;
    int solvedGames = 0;

    auto fail = [&](std::uint64_t event, const std::string &fault) {
        std::ostringstream report;
        report << "event " << event << " of seed " << seed << ": " << fault << "\nlast events:";
        for (const std::string &line : recent)
            report << "\n  " << line;
        ADD_FAILURE() << report.str();
    };

    for (std::uint64_t event = 1; event <= events; ++event) {
        if (uniform(50) == 0)
            focusing = !focusing;
        const int gamesBefore = gameRandom->newGames();
        const int sizeBefore = parts->sizeSelector->value();
        const Grid cellsBefore = game().cellCode;
        const Grid lampsBefore = game().lamp;
        const bool clockBefore = parts->clockTimer->isActive();
        const QString labelBefore = parts->clockLabel->text();
        const int boxesBefore = closer->congratulations + closer->errors;
        tabFault = false;

        Expectation e;
        QElapsedTimer took;
        took.start();
        std::string what = playOne(e);
        // The offscreen platform has no window manager to give the activation back after a
        // modal box; a desktop does, and the focus returns to the control that had it.
        if (QApplication::activeWindow() != window.get())
            QApplication::setActiveWindow(window.get());
        auto &kind = kinds[what.substr(0, what.find_first_of("(0123456789"))];
        ++kind.count;
        kind.nanoseconds += took.nsecsElapsed();
        recent.push_back(std::to_string(event) + ": " + what);
        if (recent.size() > 12)
            recent.pop_front();

        // Presses replayed on a copy of the board: a double click may solve the board between
        // its two presses, which stops the clock although the final board is unsolved.
        GameState shadow;
        shadow.boardSize = game().boardSize;
        shadow.cellCode = cellsBefore;
        shadow.lamp = lampsBefore;
        recomputeLight(shadow);
        if (e.newGames == 0) {
            for (const QPoint &cell : e.presses) {
                toggleLamp(shadow, cell.x(), cell.y());
                if (isSolved(shadow) && !solvedSinceNewGame) {
                    solvedSinceNewGame = true;
                    ++expectedCongratulations;
                }
            }
        }
        if (e.newGames > 0)
            solvedSinceNewGame = false;
        if (e.paints && isSolved(game()) && !solvedSinceNewGame) {
            solvedSinceNewGame = true;
            ++expectedCongratulations;
        }
        if (e.newGames == 0 && e.presses.size() > 0 && shadow.lamp != game().lamp) {
            fail(event, "the pressed cells did not get the lamps the placement rule gives");
            return;
        }

        std::string fault = boardFault(game());
        const int newGames = gameRandom->newGames() - gamesBefore;
        const int expectedSize = sizeBefore + 2 * e.sizeStep;
        if (fault.empty() && newGames != e.newGames)
            fault = std::to_string(newGames) + " new games where " + std::to_string(e.newGames) + " were expected";
        if (fault.empty() && parts->sizeSelector->value() != expectedSize)
            fault = "the selector stands at " + std::to_string(parts->sizeSelector->value()) + ", expected "
                + std::to_string(expectedSize);
        if (fault.empty() && game().boardSize != parts->sizeSelector->value())
            fault = "boardSize " + std::to_string(game().boardSize) + " but the selector stands at "
                + std::to_string(parts->sizeSelector->value());
        if (fault.empty() && parts->sizeField->text() != QString::number(parts->sizeSelector->value()))
            fault = "the size edit shows " + parts->sizeField->text().toStdString();
        if (fault.empty() && e.newGames == 0 && game().cellCode != cellsBefore)
            fault = "the puzzle changed without a new game";
        if (fault.empty() && parts->clockTimer->isActive() == solvedSinceNewGame)
            fault = std::string("the clock is ") + (solvedSinceNewGame ? "running on a solved game" : "stopped on an unsolved game");
        if (fault.empty() && closer->congratulations != expectedCongratulations)
            fault = std::to_string(closer->congratulations) + " congratulations where "
                + std::to_string(expectedCongratulations) + " were expected";
        if (fault.empty() && closer->congratulationsProbeFalse != 0)
            fault = "a congratulation was shown with the clock already stopped";
        if (fault.empty() && closer->errors != 0)
            fault = "an error box appeared: " + closer->last.text.toStdString();
        if (fault.empty() && !clockBefore && !parts->clockTimer->isActive()
            && closer->congratulations + closer->errors == boxesBefore && parts->clockLabel->text() != labelBefore)
            fault = "the stopped clock's label changed";
        if (fault.empty() && tabFault)
            fault = "Tab left the focus outside \"Neues Spiel\", \"Hilfe geben\" and the size edit";
        if (!fault.empty()) {
            fail(event, fault);
            return;
        }
        if (closer->congratulations > solvedGames)
            solvedGames = closer->congratulations;
        // Posted work (deferred deletes, update requests) must not pile up; real timer ticks may
        // run here too.
        if (event % 1000 == 0)
            QCoreApplication::processEvents();
    }

    std::cout << "random play: " << gameRandom->newGames() << " new games, " << solvedGames
              << " solved and congratulated\n";
    for (const auto &[name, kind] : kinds)
        std::cout << "  " << kind.count << " x " << name << " (" << kind.nanoseconds / 1000000 << " ms)\n";
    // A run that never reaches a solved board would leave the clock's stop untested.
    EXPECT_GT(solvedGames, 0);
    EXPECT_GT(gameRandom->newGames(), 100);
}

}  // namespace
}  // namespace lampiro::test
