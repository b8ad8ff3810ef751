// The game's window: its controls and the handlers that drive the game.
//
// Component and handler names (P9, D2, pb1, L7, Timer1, FormCreate, D2Click, pb1Paint, ...)
// are the program's established names and are kept as they are; everything we added ourselves
// (boardView, setRandomSource, ...) is in Qt camelCase, so the style tells which is which.
#pragma once

#include "logic/board.h"
#include "logic/random.h"
#include "application/timeformat.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRegion;
class QTimer;

namespace lampiro {

class BoardView;
class EnterKeyCommand;
class Memo;
class PaintBox;
class UpDownSelector;

class Tflampiro : public QWidget {
public:
    explicit Tflampiro(QWidget *parent = nullptr);
    ~Tflampiro() override;

    // The game this window plays; tests read and arrange it.
    GameState &game() { return game_; }
    // Replaces the random source (tests script their draws); the window does not own it.
    void setRandomSource(RandomSource *random) { random_ = random ? random : &standardRandom_; }
    // The board composed afresh, as the paint box should show it: its size at the screen's
    // ratio. Composes outside the paint box, so it leaves what the box remembers alone.
    QImage boardImage() const;
    // The board's view: its layout, its pictures and what it last composed.
    const BoardView &boardView() const { return *board_; }

    QWidget *P9 = nullptr;
    QWidget *P3 = nullptr;
    QWidget *P10 = nullptr;
    QPushButton *D2 = nullptr;
    PaintBox *pb1 = nullptr;
    QLabel *L7 = nullptr;
    Memo *M1 = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *D1 = nullptr;
    EnterKeyCommand *MM1 = nullptr;  // the main menu, whose one invisible item is M12
    QAction *M12 = nullptr;
    QLabel *L1 = nullptr;
    // I1, the lamp, and I2, the wood tile, as the board shows them on this window's screen (at
    // twice the resolution on a dense one); null until the board is first drawn there.
    const QImage &I1() const;
    const QImage &I2() const;
    std::vector<std::string> ListBox1;  // the catalogue text, a line each
    QLineEdit *Edit1 = nullptr;
    UpDownSelector *UpDown1 = nullptr;

    void FormCreate();
    void pb1Paint();
    void D2Click();
    void pb1MouseDown(int x, int y);
    void Timer1Timer();
    void D1Click();
    void FormActivate();
    void FormDestroy();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    void drawBoard(QPainter &painter, const QRegion &asked);
    void checkSolved();
    void describeBoard(bool solved);

    GameState game_;
    StandardRandom standardRandom_;
    RandomSource *random_ = &standardRandom_;
    QElapsedTimer clock_;          // monotonic: midnight and clock changes do not move it
    LongTimeFormat timeFormat_;    // read once, and again when the locale changes
    std::unique_ptr<BoardView> board_;  // draws pb1
    bool activated_ = false;
    bool congratulating_ = false;
};

}  // namespace lampiro
