// The game's window: its controls, and the handlers that turn their signals into moves of the
// game and a refresh of the board. No game rule lives here.
#pragma once

#include "logic/board.h"
#include "logic/random.h"
#include "application/timeformat.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace lampiro {

class BoardView;
class UpDownSelector;

class GameWindow : public QWidget {
    Q_OBJECT

public:
    explicit GameWindow(QWidget *parent = nullptr);
    ~GameWindow() override;

    // The game this window plays; tests read and arrange it, then have it shown with
    // refreshBoard().
    GameState &game() { return game_; }
    // Replaces the random source (tests script their draws); the window does not own it.
    void setRandomSource(RandomSource *random) { random_ = random ? random : &standardRandom_; }

    // Loads a random puzzle of the selected size and starts the clock.
    void startNewGame();
    // Puts one lamp of the stored solution right.
    void showHint();
    // Has the board show the game as it is now, after it was changed from outside, then checks
    // whether it is solved.
    void refreshBoard() { refreshBoard(QString()); }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    QString loadNewGame();
    void toggleLampAt(Cell cell);
    // F6 moves the keyboard onto the board and back; Escape leaves it for where it came from.
    void toggleBoardFocus();
    void leaveBoard();
    // Has a screen reader say the board, its size and state, while the board has the focus.
    void announceBoard();
    // The clock label shows the time since the game started.
    void updateClock();
    // Has the board show the game as it is now and a screen reader say news (if any), then
    // checks whether it is solved.
    void refreshBoard(const QString &news);
    // Has a screen reader say news (if any) and whether the board has just become solved.
    void checkSolved(const QString &news = QString());
    bool describeBoard(bool solved);
    // The board's size and whether it is solved, as a reader hears them ("6 × 6 Felder, nicht
    // gelöst"); needs a board.
    QString boardState(bool solved) const;

    // The controls the handlers use once the window is built. Every control has an object name,
    // by which tests find it.
    QPushButton *newGameButton_ = nullptr;
    UpDownSelector *sizeSelector_ = nullptr;
    QLabel *clockLabel_ = nullptr;
    QTimer *clockTimer_ = nullptr;
    BoardView *board_ = nullptr;
    QPointer<QWidget> focusBeforeBoard_;

    GameState game_;
    StandardRandom standardRandom_;
    RandomSource *random_ = &standardRandom_;
    QElapsedTimer clock_;          // monotonic: midnight and clock changes do not move it
    DurationFormat timeFormat_;    // read once, and again when the locale changes
    bool activated_ = false;
    QString firstGameNews_;  // said once the window is first active
    bool congratulating_ = false;
};

}  // namespace lampiro
