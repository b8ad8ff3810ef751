// The game's window: its controls, and the handlers that turn their signals into moves of the
// game and a refresh of the board. No game rule lives here.
#pragma once

#include "logic/board.h"
#include "logic/random.h"
#include "application/timeformat.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace lampiro {

class BoardView;
class EnterKeyCommand;
class Memo;
class UpDownSelector;

class GameWindow : public QWidget {
public:
    explicit GameWindow(QWidget *parent = nullptr);
    ~GameWindow() override;

    // The game this window plays; tests read and arrange it.
    GameState &game() { return game_; }
    // Replaces the random source (tests script their draws); the window does not own it.
    void setRandomSource(RandomSource *random) { random_ = random ? random : &standardRandom_; }
    // The board composed afresh, as the board view should show it: its size at the screen's
    // ratio. Composes outside the view, so it leaves what the view remembers alone.
    QImage boardImage() const;

    QWidget *content = nullptr;       // the white window content
    QWidget *controlPanel = nullptr;  // the grey strip on the left
    QPushButton *newGameButton = nullptr;
    BoardView *board = nullptr;
    QLabel *clockLabel = nullptr;
    Memo *rulesMemo = nullptr;
    QTimer *clockTimer = nullptr;
    QPushButton *hintButton = nullptr;
    EnterKeyCommand *enterKeyCommand = nullptr;
    QAction *newGameAction = nullptr;  // Enter's command, wherever the focus is
    QLabel *sizeLabel = nullptr;
    QLineEdit *sizeField = nullptr;
    UpDownSelector *sizeSelector = nullptr;
    // The lamp and the wood tile as the board shows them on this window's screen (at twice the
    // resolution on a dense one); null until the board is first drawn there.
    const QImage &lampPicture() const;
    const QImage &tilePicture() const;

    // Loads a random puzzle of the selected size and starts the clock.
    void startNewGame();
    // Puts one lamp of the stored solution right.
    void showHint();
    // The clock label shows the time since the game started.
    void updateClock();
    // Has the board show the game as it is now and a screen reader say news (if any), then
    // checks whether it is solved.
    void refreshBoard(const QString &news = QString());

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    void toggleLampAt(Cell cell);
    void checkSolved();
    void describeBoard(bool solved);

    GameState game_;
    StandardRandom standardRandom_;
    RandomSource *random_ = &standardRandom_;
    QElapsedTimer clock_;          // monotonic: midnight and clock changes do not move it
    LongTimeFormat timeFormat_;    // read once, and again when the locale changes
    bool activated_ = false;
    bool congratulating_ = false;
};

}  // namespace lampiro
