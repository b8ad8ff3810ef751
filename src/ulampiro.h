// The game's window: its controls and the handlers that drive the game.
//
// Component and handler names (P9, D2, pb1, L7, Timer1, FormCreate, D2Click, pb1Paint, ...)
// are the program's established names and are kept as they are; everything we added ourselves
// (lampAt2x, setRandomSource, ...) is in Qt camelCase, so the style tells which is which.
#pragma once

#include "boardpainter.h"
#include "logic/board.h"
#include "logic/random.h"
#include "platform/timeformat.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTimer;

namespace lampiro {

class EnterKeyCommand;
class MainMenu;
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
    // The board composed afresh, as the paint box shows it: its size at the screen's ratio.
    QImage boardImage() const;

    QWidget *P9 = nullptr;
    QWidget *P3 = nullptr;
    QWidget *P10 = nullptr;
    QPushButton *D2 = nullptr;
    PaintBox *pb1 = nullptr;
    QLabel *L7 = nullptr;
    Memo *M1 = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *D1 = nullptr;
    MainMenu *MM1 = nullptr;
    QAction *M12 = nullptr;
    QLabel *L1 = nullptr;
    QImage I1;                          // the lamp, its white keyed out when it was baked
    QImage I2;                          // the wood tile
    QImage lampAt2x;                    // I1 and I2 at twice the resolution, for dense screens;
    QImage woodAt2x;                    // each pair is loaded when a screen first needs it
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
    BoardLayout layOutBoard();
    void drawBoard(QPainter &painter, const QRegion &asked);
    QRegion changedCells(const BoardLayout &layout) const;
    BoardPictures picturesFor(qreal ratio);
    void checkSolved();

    GameState game_;
    StandardRandom standardRandom_;
    RandomSource *random_ = &standardRandom_;
    QElapsedTimer clock_;          // monotonic: midnight and clock changes do not move it
    LongTimeFormat timeFormat_;    // read once, and again when the locale changes
    QRect drawnBoard_;  // the board's pixels on the paint box, as last composed
    // What each cell showed when it was last composed in full; a cell composed only in part
    // holds -1, which no game value equals, so the next action composes it again.
    struct DrawnCell {
        std::int32_t code = -1, lamp = -1, light = -1;
        friend bool operator==(const DrawnCell &, const DrawnCell &) = default;
    };
    std::array<std::array<DrawnCell, gridExtent>, gridExtent> drawnCells_{};
    // While pb1Paint repaints the changed cells: those cells, and the rectangle repainted.
    struct {
        QRegion cells;
        QRect within;
    } onlyCells_;
    EnterKeyCommand *enterKey_ = nullptr;
    bool activated_ = false;
    bool congratulating_ = false;
};

}  // namespace lampiro
