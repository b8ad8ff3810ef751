// The real game window on the offscreen platform, driven as a player drives it.
#include "boardview/boardlayout.h"
#include "boardview/boardview.h"
#include "application/application.h"
#include "boardview/boardpainter.h"
#include "controls/memo.h"
#include "support/ascii_board.h"
#include "support/counting_random.h"
#include "support/message_box_closer.h"
#include "support/printed_puzzles.h"
#include "support/scripted_random.h"
#include "controls/updownselector.h"
#include "support/qt_printers.h"
#include "gamewindow.h"
#include "support/window_parts.h"

#include "logic/catalogue.h"
#include "pictures/transparentcolor.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lampiro::test {
namespace {

using Rows = std::vector<std::string>;

// The offscreen platform's style, but with a picture on each standard button of a dialog, as
// many desktop styles have it.
class ButtonIconStyle : public QProxyStyle {
public:
    ButtonIconStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
            ? 1
            : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        createWindow();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The window, not yet shown, drawing from the counting generator.
    void createWindow()
    {
        if (!dynamic_cast<ButtonIconStyle *>(QApplication::style()))
            QApplication::setStyle(new ButtonIconStyle);
        window = std::make_unique<GameWindow>();
        window->setRandomSource(&random);
        parts = std::make_unique<WindowParts>(*window);
    }

    GameState &game() { return window->game(); }

    // Puts rows on the board as if a game of that size had been loaded, and draws it.
    void arrange(const Rows &rows)
    {
        const GameState board = boardFromRows(rows);
        GameState &g = game();
        g.boardSize = board.boardSize;
        g.cellCode = board.cellCode;
        g.solutionLamp = board.solutionLamp;
        g.lamp = board.lamp;
        g.lightCount = board.lightCount;
        window->refreshBoard();
    }

    // The board's top-left pixel in the board, as the last drawing placed it.
    BoxPoint origin()
    {
        return boardOrigin(parts->board->width(), parts->board->height(), game().boardSize, parts->board->shownLayout().cellSize);
    }

    // The pixel of the board that lies offset pixels right of and below cell (x, y)'s top-left corner.
    QPoint cellPoint(int x, int y, int offset)
    {
        const BoxPoint corner = cellTopLeft(origin(), parts->board->shownLayout().cellSize, x, y);
        return QPoint(corner.x + offset, corner.y + offset);
    }

    // The middle pixel of cell (x, y) in the board.
    QPoint cellMiddlePoint(int x, int y)
    {
        const BoxPoint middle = cellMiddle(origin(), parts->board->shownLayout().cellSize, x, y);
        return QPoint(middle.x, middle.y);
    }

    // Presses at a pixel of the board area.
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(parts->board, button, {}, QPoint(x, y));
        QTest::mouseRelease(parts->board, button, {}, QPoint(x, y));
    }

    // Closes every message box that opens, noting what it showed and whether the clock ran.
    void watchBoxes()
    {
        closer = std::make_unique<MessageBoxCloser>([this] { return parts->clockTimer->isActive(); });
    }

    // The last box stood in the middle of the screen, its OK button without a picture.
    void expectPlainBoxCentredOnScreen()
    {
        EXPECT_FALSE(closer->last.okHasIcon);
        EXPECT_EQ(closer->last.frame.left() - closer->last.screen.left(), (closer->last.screen.width() - closer->last.frame.width()) / 2);
        EXPECT_EQ(closer->last.frame.top() - closer->last.screen.top(), (closer->last.screen.height() - closer->last.frame.height()) / 2);
    }

    int lamps()
    {
        int count = 0;
        for (const auto &column : game().lamp)
            for (const auto value : column)
                count += value;
        return count;
    }

    CountingRandom random{20261215};
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowParts> parts;
    std::unique_ptr<MessageBoxCloser> closer;
};

TEST_F(WindowTest, WindowAndControlsStandWhereTheyBelong)
{
    EXPECT_EQ(window->windowTitle(), "Lampiro");
    EXPECT_EQ(window->size(), QSize(904, 689));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const auto flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->font().family(), "Verdana");
    EXPECT_EQ(window->font().pixelSize(), 12);

    struct Place {
        QWidget *widget;
        QRect geometry;  // relative to its panel; the control panel and the board relative to the window
    };
    const Place places[] = {
        {parts->content, {0, 0, 904, 689}},
        {parts->controlPanel, {0, 0, 193, 689}},    {parts->board, {193, 0, 711, 689}},
        {parts->newGameButton, {40, 68, 113, 25}},    {parts->hintButton, {40, 452, 113, 25}},
        {parts->sizeField, {104, 32, 49, 22}}, {parts->sizeSelector, {153, 32, 16, 22}},
        {parts->rulesMemo, {8, 128, 177, 313}},
    };
    for (const Place &p : places)
        EXPECT_EQ(p.widget->geometry(), p.geometry) << p.widget->metaObject()->className();
    EXPECT_EQ(parts->sizeLabel->pos(), QPoint(24, 36));
    EXPECT_EQ(parts->clockLabel->pos(), QPoint(64, 102));

    EXPECT_EQ(parts->newGameButton->text(), "Neues Spiel");
    EXPECT_EQ(parts->hintButton->text(), "Hilfe geben");
    EXPECT_EQ(parts->sizeLabel->text(), "Spielstufe");
    EXPECT_EQ(parts->clockLabel->text(), "00:00:00");
    EXPECT_TRUE(parts->clockLabel->font().bold());
    EXPECT_EQ(parts->clockLabel->font().pixelSize(), 13);
    EXPECT_EQ(parts->sizeField->text(), "10");
    EXPECT_TRUE(parts->sizeField->isReadOnly());
    EXPECT_FALSE(parts->rulesMemo->isReadOnly());

    const QStringList rules = parts->rulesMemo->toPlainText().split(u'\n');
    ASSERT_EQ(rules.size(), 23);
    EXPECT_EQ(rules[0], "Platzieren (linker ");
    EXPECT_EQ(rules[2], QString::fromUtf8("weißen Feldern Lampen "));
    EXPECT_EQ(rules[3], QString::fromUtf8("derart, dass alle weißen "));
    EXPECT_EQ(rules[7], "");
    EXPECT_EQ(rules[14], "");
    EXPECT_EQ(rules[21], QString::fromUtf8("müssen."));
    EXPECT_EQ(rules[22], " ");
}

TEST_F(WindowTest, StartsASizeTenGameWithTheFocusOnNewGame)
{
    EXPECT_EQ(game().boardSize, 10);
    EXPECT_EQ(random.newGames(), 1);
    EXPECT_TRUE(parts->clockTimer->isActive());
    EXPECT_EQ(parts->clockTimer->interval(), 200);
    EXPECT_EQ(QApplication::focusWidget(), parts->newGameButton);
    EXPECT_EQ(parts->board->shownLayout().cellSize, 62);

    // Showing the window again is no new activation.
    window->hide();
    window->show();
    EXPECT_EQ(random.newGames(), 1);
}

TEST_F(WindowTest, BoardIsComposedAtTheScreensPixelDensity)
{
    // Run at ratio 1 and, from a second ctest entry, at ratio 2: the layout stays logical.
    const qreal ratio = parts->board->devicePixelRatioF();
    EXPECT_EQ(window->size(), QSize(904, 689));
    EXPECT_EQ(parts->board->composed().devicePixelRatio(), ratio);
    EXPECT_EQ(parts->board->composed().size(), (QSizeF(711, 689) * ratio).toSize());
    EXPECT_EQ(parts->board->shownLayout().cellSize, 62);
}

TEST_F(WindowTest, ShowsThePicturesAndIconSizesOfItsScreensDensityOnly)
{
    // Run at ratio 1 and 2; expected is what Qt's own reader makes of the PNGs.
    auto png = [](const char *file) {
        return QImage(QStringLiteral(LAMPIRO_PICTURE_DIR "/") + QLatin1String(file)).convertToFormat(QImage::Format_ARGB32);
    };
    const bool dense = window->devicePixelRatioF() > 1.0;
    const BoardPictures &shown = parts->board->loadedPictures(dense ? 2 : 1);
    EXPECT_EQ(shown.lamp, withTransparentColorFromBottomLeft(png(dense ? "lamp@2x.png" : "lamp.png")));
    EXPECT_EQ(shown.tile, png(dense ? "wood@2x.png" : "wood.png").convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(shown.lamp.devicePixelRatio(), dense ? 2.0 : 1.0);
    EXPECT_EQ(shown.tile.devicePixelRatio(), dense ? 2.0 : 1.0);
    const BoardPictures &other = parts->board->loadedPictures(dense ? 1 : 2);
    EXPECT_TRUE(other.lamp.isNull() && other.tile.isNull()) << "the other density's pictures stay unread";

    const QIcon icon = window->windowIcon();
    const QList<QSize> sizes = dense ? QList<QSize>{{64, 64}, {128, 128}, {256, 256}} : QList<QSize>{{64, 64}};
    ASSERT_EQ(icon.availableSizes(), sizes);
    for (const QSize size : sizes) {
        const QImage expected = png(size.width() == 64 ? "icon.png" : size.width() == 128 ? "icon-128.png" : "icon-256.png");
        EXPECT_EQ(icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  expected.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << size.width();
    }
}

TEST_F(WindowTest, TabVisitsNewGameHintAndSizeEditInTurn)
{
    const QWidget *expected[] = {parts->hintButton, parts->sizeField, parts->newGameButton, parts->hintButton};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

// F6 takes the keyboard onto the board and back, as does Escape; nothing else puts it there,
// and Tab from the board goes on in the panel's cycle.
TEST_F(WindowTest, F6AndEscapeTakeTheKeyboardOntoTheBoardAndBack)
{
    auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        return QApplication::focusWidget();
    };
    for (QWidget *control : std::initializer_list<QWidget *>{parts->newGameButton, parts->hintButton, parts->sizeField}) {
        const auto name = control->metaObject()->className();
        control->setFocus();
        EXPECT_EQ(key(Qt::Key_F6), parts->board) << name;
        EXPECT_EQ(key(Qt::Key_F6), control) << name << ": F6 again";
        key(Qt::Key_F6);
        EXPECT_EQ(key(Qt::Key_Escape), control) << name << ": Escape";
    }
    parts->hintButton->setFocus();
    key(Qt::Key_F6);
    EXPECT_EQ(key(Qt::Key_Tab), parts->newGameButton) << "Tab from the board";
    key(Qt::Key_F6);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), parts->sizeField) << "Shift+Tab from the board";

    // A click on the board plays, and leaves the keyboard where it was.
    arrange({"xxx", "xsx", "xxx"});
    parts->hintButton->setFocus();
    press(cellMiddlePoint(1, 1).x(), cellMiddlePoint(1, 1).y());
    EXPECT_EQ(game().lamp[1][1], 1);
    EXPECT_EQ(QApplication::focusWidget(), parts->hintButton);
}

// Desktops give F6 with a modifier meanings of their own, and Escape only leaves the board: from
// a control, neither moves the focus, even once the board was entered from another control.
TEST_F(WindowTest, F6WithAModifierAndEscapeOffTheBoardLeaveTheFocusAlone)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {Qt::Key_F6, Qt::ShiftModifier}, {Qt::Key_F6, Qt::ControlModifier}, {Qt::Key_F6, Qt::AltModifier},
        {Qt::Key_F6, Qt::ShiftModifier | Qt::ControlModifier}, {Qt::Key_Escape, Qt::NoModifier},
    };
    QWidget *const controls[] = {parts->newGameButton, parts->hintButton, parts->sizeField, parts->rulesMemo};
    for (const Case &c : cases) {
        for (std::size_t i = 0; i < std::size(controls); ++i) {
            QWidget *control = controls[i];
            QWidget *before = controls[(i + 1) % std::size(controls)];
            const std::string what = QKeySequence(c.key | c.modifiers).toString().toStdString() + " from "
                + control->objectName().toStdString();
            // Onto the board and back from another control, which Escape would go back to.
            before->setFocus();
            QTest::keyClick(before, Qt::Key_F6);
            ASSERT_EQ(QApplication::focusWidget(), parts->board) << what << ": the premise, F6 onto the board";
            QTest::keyClick(parts->board, Qt::Key_F6);
            control->setFocus();
            QTest::keyClick(control, c.key, c.modifiers);
            const QWidget *focused = QApplication::focusWidget();
            EXPECT_EQ(focused ? focused->objectName() : QStringLiteral("nothing"), control->objectName()) << what;
        }
    }
}

// The keyboard's cell: arrows by one and no further than the edge, Home and End to the row's
// ends, with Ctrl to the corners; the top-left cell in a new game, and on the board when it
// shrinks.
TEST_F(WindowTest, TheArrowsHomeAndEndMoveTheBoardsCurrentCellWithinTheBoard)
{
    arrange(Rows(6, "xxxxxx"));
    parts->board->setFocus();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Cell to;
    };
    const Step steps[] = {
        {Qt::Key_Left, {}, {1, 1}},  {Qt::Key_Up, {}, {1, 1}},     {Qt::Key_Right, {}, {2, 1}},
        {Qt::Key_Down, {}, {2, 2}},  {Qt::Key_End, {}, {6, 2}},    {Qt::Key_Right, {}, {6, 2}},
        {Qt::Key_Home, {}, {1, 2}},  {Qt::Key_End, Qt::ControlModifier, {6, 6}},
        {Qt::Key_Down, {}, {6, 6}},  {Qt::Key_Right, {}, {6, 6}},  {Qt::Key_Up, {}, {6, 5}},
        {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
    };
    for (const Step &step : steps) {
        QTest::keyClick(parts->board, step.key, step.modifiers);
        EXPECT_EQ(parts->board->currentCell(), step.to) << QKeySequence(step.key | step.modifiers).toString().toStdString();
    }
    QTest::keyClick(parts->board, Qt::Key_End, Qt::ControlModifier);
    arrange(Rows(3, "xxx"));
    EXPECT_EQ(parts->board->currentCell(), (Cell{3, 3})) << "after the board shrank";
    QTest::mouseClick(parts->newGameButton, Qt::LeftButton);
    EXPECT_EQ(parts->board->currentCell(), (Cell{1, 1})) << "in a new game";
}

// Space on the current cell does what a click on it does, for every kind of cell.
TEST_F(WindowTest, SpaceOnTheCurrentCellActsAsAClickOnIt)
{
    const Rows rows = {"Xx1", "xsx", "xx2"};
    const std::pair<const char *, Cell> cells[] = {
        {"a lamp", {1, 1}}, {"a lit cell", {2, 1}}, {"a dark white cell", {3, 2}}, {"a black cell", {2, 2}},
        {"a clue", {3, 1}},
    };
    int changes = 0;
    for (const auto &[what, cell] : cells) {
        arrange(rows);
        press(cellMiddlePoint(cell.x, cell.y).x(), cellMiddlePoint(cell.x, cell.y).y());
        const Rows clicked = lightRows(game());
        changes += clicked != lightRows(boardFromRows(rows));
        arrange(rows);
        parts->board->setFocus();
        parts->board->setCurrentCell(cell);
        QTest::keyClick(parts->board, Qt::Key_Space);
        EXPECT_EQ(lightRows(game()), clicked) << what;
    }
    EXPECT_EQ(changes, 2) << "the premise: a lamp taken and one put";
}

// A held Space repeats as a platform repeats any held key: the cell is pressed by the first
// press alone, else a lamp would come and go for as long as the key is down.
TEST_F(WindowTest, HeldSpacePressesTheCellOnce)
{
    arrange({"xxx", "xsx", "xxx"});
    parts->board->setFocus();
    parts->board->setCurrentCell(Cell{1, 1});
    int presses = 0;
    QObject::connect(parts->board, &BoardView::cellPressed, window.get(), [&presses] { ++presses; });
    auto send = [this](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(parts->board, &event);
    };
    send(QEvent::KeyPress, false);
    // X repeats a held key as a release and a press, both marked; other platforms the press alone.
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(presses, 1) << "presses of the cell while Space was held";
    EXPECT_EQ(game().lamp[1][1], 1);
}

// The frame of the current cell shows only while the board has the keyboard: without it the
// board is drawn as ever; with it only the current cell differs, and it follows the cell.
TEST_F(WindowTest, TheCurrentCellIsFramedOnlyWhileTheBoardHasTheKeyboard)
{
    arrange({"xxxs", "x1xx", "Xxxs", "xx0x"});
    const qreal ratio = window->devicePixelRatioF();
    auto shown = [this, ratio] {
        QApplication::processEvents();  // the repaint asked for
        const auto *store = static_cast<const QImage *>(window->backingStore()->paintDevice());
        const QRect box(parts->board->mapTo(window.get(), QPoint(0, 0)) * ratio, parts->board->size() * ratio);
        return store->copy(box).convertToFormat(QImage::Format_RGB32);
    };
    // Where two pictures of the board differ, in the view's logical pixels.
    auto differences = [ratio](const QImage &a, const QImage &b) {
        QRect where;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    where |= QRect(QPoint(x, y) / ratio, QSize(1, 1));
        return where;
    };
    const QImage plain = shown();
    ASSERT_TRUE(plain == parts->board->composed().convertToFormat(QImage::Format_RGB32));
    parts->board->setFocus();
    for (const Cell cell : {Cell{1, 1}, Cell{2, 2}, Cell{1, 3}, Cell{4, 1}}) {
        parts->board->setCurrentCell(cell);
        const QImage framed = shown();
        const QRect bounds = cellBounds(parts->board->shownLayout(), cell.x, cell.y);
        const QRect changed = differences(plain, framed);
        EXPECT_FALSE(changed.isEmpty()) << cell.x << "," << cell.y << ": no frame";
        EXPECT_TRUE(bounds.adjusted(1, 1, -1, -1).contains(changed))
            << cell.x << "," << cell.y << ": changed " << changed.x() << "," << changed.y() << " " << changed.width()
            << "x" << changed.height();
        EXPECT_TRUE(framed == parts->board->composed().convertToFormat(QImage::Format_RGB32)) << "not as composed afresh";
    }
    QTest::keyClick(parts->board, Qt::Key_Escape);
    EXPECT_TRUE(shown() == plain) << "the frame stays after the board lost the keyboard";
}

// The frame as the screen shows it, ring by ring inside the cell's grid line: one of the cell's
// own colour, three dark red, one white, then the cell's colour again. The white ring keeps the
// frame's inner edge seen on a black cell.
TEST_F(WindowTest, TheFrameIsThreeDarkRingsAndAWhiteOneInsideTheCellsOwnColour)
{
    arrange({"xxxs", "x1xx", "Xxxs", "xx0x"});
    parts->board->setFocus();
    const QRgb dark = qRgb(192, 0, 0), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    struct Case {
        const char *what;
        Cell cell;
        QRgb fill;
    };
    const Case cases[] = {
        {"a dark white cell", {3, 2}, white},
        {"a lit cell", {1, 1}, qRgb(255, 255, 176)},
        {"a black cell", {4, 1}, black},
        {"a clue", {2, 2}, black},
    };
    const qreal ratio = window->devicePixelRatioF();
    const int size = parts->board->shownLayout().cellSize;
    for (const Case &c : cases) {
        parts->board->setCurrentCell(c.cell);
        QApplication::processEvents();  // the repaint asked for
        const auto *store = static_cast<const QImage *>(window->backingStore()->paintDevice());
        const QPoint corner = parts->board->mapTo(window.get(), cellPoint(c.cell.x, c.cell.y, 0));
        const QRgb rings[] = {c.fill, dark, dark, dark, white, c.fill};  // from the grid line inwards
        int wrong[std::size(rings)] = {};
        std::string firstWrong[std::size(rings)];
        // Every device pixel of the cell, placed by the logical pixel it lies in.
        for (int y = qRound(corner.y() * ratio); y < qRound((corner.y() + size + 1) * ratio); ++y) {
            for (int x = qRound(corner.x() * ratio); x < qRound((corner.x() + size + 1) * ratio); ++x) {
                const int dx = static_cast<int>(x / ratio) - corner.x();
                const int dy = static_cast<int>(y / ratio) - corner.y();
                const int ring = std::min({dx, dy, size - dx, size - dy});
                if (ring < 1 || ring > static_cast<int>(std::size(rings)))
                    continue;
                const QRgb got = store->pixel(x, y) & RGB_MASK;
                if (got != (rings[ring - 1] & RGB_MASK) && wrong[ring - 1]++ == 0)
                    firstWrong[ring - 1] = (testing::Message() << "first at (" << dx << ", " << dy << ") of the cell: "
                                            << testing::PrintToString(QColor(got)) << " for "
                                            << testing::PrintToString(QColor(rings[ring - 1])))
                                               .GetString();
            }
        }
        for (std::size_t ring = 0; ring < std::size(rings); ++ring)
            EXPECT_EQ(wrong[ring], 0) << c.what << ", ring " << ring + 1 << " inside the grid line: "
                                      << firstWrong[ring];
    }
}

TEST_F(WindowTest, EnterStartsANewGameFromEveryControlButNotWithShiftCtrlOrAlt)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        bool newGame;
    };
    const Case cases[] = {
        {Qt::NoModifier, Qt::Key_Return, true},       {Qt::KeypadModifier, Qt::Key_Enter, true},
        {Qt::ShiftModifier, Qt::Key_Return, false},   {Qt::ControlModifier, Qt::Key_Return, false},
        {Qt::AltModifier, Qt::Key_Return, false},
    };
    QWidget *controls[] = {parts->newGameButton, parts->hintButton, parts->sizeField, parts->rulesMemo, parts->board};
    for (QWidget *control : controls) {
        for (const Case &c : cases) {
            arrange({"Xxx", "xxx", "xxo"});  // a lamp that a new game clears
            const QString memo = parts->rulesMemo->toPlainText();
            const int games = random.newGames();
            const int hints = random.integers;
            control->setFocus();
            QTest::keyClick(control, c.key, c.modifiers);
            const auto name = control->metaObject()->className();
            EXPECT_EQ(random.newGames() - games, c.newGame ? 1 : 0) << name << " " << c.modifiers;
            if (c.newGame) {
                EXPECT_EQ(lamps(), 0) << name;
                EXPECT_EQ(game().boardSize, 10) << name;
            } else {
                EXPECT_EQ(random.integers, hints) << name << ": no hint either";
            }
            if (c.newGame) {
                EXPECT_EQ(parts->rulesMemo->toPlainText(), memo) << name << ": the memo gets no new line";
            }
            parts->rulesMemo->setPlainText(memo);
        }
    }
}

TEST_F(WindowTest, EverySelectorStepStartsOneGameWithinSixToFourteen)
{
    auto arrows = parts->sizeSelector->findChildren<QAbstractButton *>();
    ASSERT_EQ(arrows.size(), 2);
    QAbstractButton *up = parts->sizeSelector->upArrow();
    QAbstractButton *down = parts->sizeSelector->downArrow();

    struct Step {
        std::function<void()> act;
        int size;
        int newGames;
    };
    auto click = [](QAbstractButton *arrow) { return [arrow] { QTest::mouseClick(arrow, Qt::LeftButton); }; };
    auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(parts->sizeField, k); }; };
    parts->sizeField->setFocus();
    const Step steps[] = {
        {click(up), 12, 1},   {key(Qt::Key_Up), 14, 1}, {click(up), 14, 0}, {key(Qt::Key_Up), 14, 0},
        {click(down), 12, 1}, {key(Qt::Key_Down), 10, 1}, {click(down), 8, 1}, {click(down), 6, 1},
        {click(down), 6, 0},  {key(Qt::Key_Down), 6, 0},
    };
    int step = 0;
    for (const Step &s : steps) {
        const int games = random.newGames();
        s.act();
        EXPECT_EQ(parts->sizeField->text(), QString::number(s.size)) << "step " << step;
        EXPECT_EQ(random.newGames() - games, s.newGames) << "step " << step;
        EXPECT_EQ(game().boardSize, s.size) << "step " << step;
        ++step;
    }

    // The edit takes no typing.
    QTest::keyClicks(parts->sizeField, "8");
    EXPECT_EQ(parts->sizeField->text(), "6");
}

TEST_F(WindowTest, OnlyArrowPressesAndTheEditsKeysStepTheSizeNeverTheWheel)
{
    auto arrows = parts->sizeSelector->findChildren<QAbstractButton *>();
    ASSERT_EQ(arrows.size(), 2);
    QAbstractButton *up = parts->sizeSelector->upArrow();
    QAbstractButton *down = parts->sizeSelector->downArrow();
    const int repeatMs = up->autoRepeatDelay() + 10 * up->autoRepeatInterval();

    auto wheel = [](QWidget *target, int notches) {
        return [target, notches] {
            const QPointF at(target->width() / 2.0, target->height() / 2.0);
            QWheelEvent event(at, target->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        };
    };
    auto focusOn = [](QWidget *control, std::function<void()> act) {
        return [control, act] {
            control->setFocus();
            act();
        };
    };
    auto key = [](Qt::Key k) { return [k] { QTest::keyClick(QApplication::focusWidget(), k); }; };
    auto press = [](QAbstractButton *arrow) { return [arrow] { QTest::mousePress(arrow, Qt::LeftButton); }; };
    auto release = [](QAbstractButton *arrow) { return [arrow] { QTest::mouseRelease(arrow, Qt::LeftButton); }; };
    auto hold = [](int ms) { return [ms] { QTest::qWait(ms); }; };

    struct Step {
        const char *what;
        std::function<void()> act;
        int size;      // the size afterwards
        int newGames;  // started by this step
    };
    const Step steps[] = {
        {"wheel over the edit without focus", focusOn(parts->newGameButton, wheel(parts->sizeField, 1)), 10, 0},
        {"wheel over the edit with focus", focusOn(parts->sizeField, wheel(parts->sizeField, -2)), 10, 0},
        {"wheel over the arrows", wheel(up, 1), 10, 0},
        {"Up without focus in the edit", focusOn(parts->hintButton, key(Qt::Key_Up)), 10, 0},
        {"Down without focus in the edit", focusOn(parts->newGameButton, key(Qt::Key_Down)), 10, 0},
        {"Up in the edit", focusOn(parts->sizeField, key(Qt::Key_Up)), 12, 1},
        {"Down in the edit", focusOn(parts->sizeField, key(Qt::Key_Down)), 10, 1},
        {"press on up: steps at once", press(up), 12, 1},
        {"its release", release(up), 12, 0},
        {"press on down", press(down), 10, 1},
        {"held: steps on each repeat to the limit", hold(repeatMs), 6, 2},
        {"release after the hold", release(down), 6, 0},
        {"press on down at the limit", press(down), 6, 0},
        {"its release", release(down), 6, 0},
        {"Down at the limit", focusOn(parts->sizeField, key(Qt::Key_Down)), 6, 0},
        {"press on up, held to the top", [&] { press(up)(); hold(repeatMs)(); }, 14, 4},
        {"release after the hold", release(up), 14, 0},
        {"Up at the limit", focusOn(parts->sizeField, key(Qt::Key_Up)), 14, 0},
    };
    for (const Step &s : steps) {
        const int games = random.newGames();
        s.act();
        EXPECT_EQ(random.newGames() - games, s.newGames) << s.what;
        EXPECT_EQ(parts->sizeField->text(), QString::number(s.size)) << s.what;
        EXPECT_EQ(game().boardSize, s.size) << s.what;
    }
}

// The selector's arrows are drawn without the tool button class. Each arrow and a real tool
// button set up as the arrows were take turns on top in the same place, and whatever a player
// does with the mouse, the screen must show the same pixels for both.
TEST_F(WindowTest, SelectorArrowsLookExactlyAsArrowToolButtons)
{
    const QPoint away = parts->newGameButton->mapTo(window.get(), parts->newGameButton->rect().center());
    const auto mouseAway = [&](QAbstractButton *) { QTest::mouseMove(window.get(), away); };
    const auto mouseOn = [](QAbstractButton *button) { QTest::mouseMove(button); };
    const auto hold = [](QAbstractButton *button) { button->setDown(true); };
    struct Look {
        const char *what;
        std::vector<std::function<void(QAbstractButton *)>> acts;
    };
    const Look looks[] = {
        {"at rest", {}},
        {"under the mouse", {mouseOn}},
        {"the mouse gone again", {mouseOn, mouseAway}},
        {"held down", {mouseOn, hold}},
        {"held down, the mouse gone", {mouseOn, hold, mouseAway}},
    };
    // What the screen shows of the button after the acts, from a button at rest on top.
    auto shown = [&](QAbstractButton *button, const Look &look) {
        button->setDown(false);
        mouseAway(button);
        button->raise();
        QApplication::processEvents();
        for (const auto &act : look.acts)
            act(button);
        QApplication::processEvents();
        const qreal ratio = window->devicePixelRatioF();
        const QRect box(button->mapTo(window.get(), QPoint(0, 0)) * ratio, button->size() * ratio);
        const QImage image = window->screen()->grabWindow(window->winId()).toImage().copy(box);
        button->setDown(false);
        return image;
    };
    struct Arrow {
        QAbstractButton *ours;
        Qt::ArrowType type;
    };
    for (const Arrow &arrow : {Arrow{parts->sizeSelector->upArrow(), Qt::UpArrow},
                               Arrow{parts->sizeSelector->downArrow(), Qt::DownArrow}}) {
        QToolButton reference(parts->sizeSelector);
        reference.setArrowType(arrow.type);
        reference.setFocusPolicy(Qt::NoFocus);
        reference.setAutoRepeat(true);
        reference.setIconSize(QSize(7, 7));
        reference.setGeometry(arrow.ours->geometry());
        reference.show();
        for (const Look &look : looks) {
            const QImage ours = shown(arrow.ours, look);
            const QImage theirs = shown(&reference, look);
            EXPECT_TRUE(ours == theirs) << (arrow.type == Qt::UpArrow ? "up, " : "down, ") << look.what;
        }
    }
}

TEST_F(WindowTest, LeftRightAndMiddleToggleWhateverTheModifiersOtherButtonsNothing)
{
    arrange(Rows(10, std::string(10, 'x')));
    const QPoint cell(45 + 31, 34 + 31);  // (1, 1)
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool toggles;
    };
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, true},
        {Qt::RightButton, Qt::ShiftModifier, true},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, true},
        {Qt::LeftButton, Qt::MetaModifier | Qt::ShiftModifier, true},
        {Qt::BackButton, Qt::NoModifier, false},
        {Qt::ForwardButton, Qt::NoModifier, false},
        {Qt::ExtraButton3, Qt::ShiftModifier, false},
    };
    for (const Case &c : cases) {
        const int before = game().lamp[1][1];
        QTest::mousePress(parts->board, c.button, c.modifiers, cell);
        QTest::mouseRelease(parts->board, c.button, c.modifiers, cell);
        EXPECT_EQ(game().lamp[1][1], c.toggles ? 1 - before : before)
            << "button " << c.button << ", modifiers " << c.modifiers;
    }
}

TEST_F(WindowTest, PressesHitTheCellUnderTheMouseWithAnyButton)
{
    // 10 x 10 in the 711 x 689 box: cells of 62 pixels from (45, 34).
    Rows rows(10, std::string(10, 'x'));
    rows[4][4] = '2';
    struct Case {
        QPoint at;
        Qt::MouseButton button;
        int x, y;  // the cell that gets a lamp; 0 for none
    };
    const Case cases[] = {
        {{44, 100}, Qt::LeftButton, 0, 0},   {{45, 34}, Qt::LeftButton, 1, 1},
        {{664, 653}, Qt::RightButton, 10, 10}, {{665, 653}, Qt::LeftButton, 0, 0},
        {{664, 654}, Qt::MiddleButton, 0, 0}, {{45 + 4 * 62 + 30, 34 + 4 * 62}, Qt::LeftButton, 0, 0},
        {{45 + 62, 34 + 2 * 62 + 61}, Qt::MiddleButton, 2, 3},
    };
    for (const Case &c : cases) {
        arrange(rows);
        press(c.at.x(), c.at.y(), c.button);
        EXPECT_EQ(lamps(), c.x ? 1 : 0) << c.at.x() << "," << c.at.y();
        if (c.x) {
            EXPECT_EQ(game().lamp[c.x][c.y], 1) << c.at.x() << "," << c.at.y();
        }
    }
}

// The board view alone: a press names the cell under it in the layout last shown, which a
// change of the game does not move until the view is refreshed; off the board, no cell.
TEST(BoardView, NamesTheCellUnderAPressInTheLayoutLastShown)
{
    GameState game = boardFromRows(Rows(10, std::string(10, 'x')));
    BoardView view(game);
    view.resize(711, 689);
    std::vector<Cell> pressed;
    QObject::connect(&view, &BoardView::cellPressed, [&pressed](Cell cell) { pressed.push_back(cell); });
    const QPoint at(45 + 62, 34 + 2 * 62);  // (2, 3) of 10 x 10; (1, 2) of 6 x 6
    QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    EXPECT_TRUE(pressed.empty()) << "no board shown yet";

    view.refresh();
    QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    game.boardSize = 6;
    QTest::mouseClick(&view, Qt::RightButton, {}, at);
    view.refresh();
    QTest::mouseClick(&view, Qt::MiddleButton, {}, at);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(pressed, (std::vector<Cell>{{2, 3}, {2, 3}, {1, 2}}));
}

TEST_F(WindowTest, PressOnLitCellChangesNothingAndDoubleClickTakesTheLampAgain)
{
    arrange({"xxxsxx", "xxxsxx", "xxxsxx", "ssssss", "xxxsxx", "xxxsxx"});
    auto centre = [this](int x, int y) { return cellMiddlePoint(x, y); };

    press(centre(1, 1).x(), centre(1, 1).y());
    EXPECT_EQ(lightRows(game()), (Rows{"L++s..", "+..s..", "+..s..", "ssssss", "...s..", "...s.."}));
    press(centre(3, 1).x(), centre(3, 1).y(), Qt::RightButton);  // lit: refused
    EXPECT_EQ(lamps(), 1);

    // Through the window, as the platform delivers it: press, release, double click, release.
    // Both presses count: on an empty cell the lamp comes and goes, on a lamp it goes and comes.
    const QPoint inWindow = parts->board->mapTo(window.get(), centre(5, 5));
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    EXPECT_EQ(game().lamp[5][5], 0);
    press(centre(5, 5).x(), centre(5, 5).y());
    ASSERT_EQ(game().lamp[5][5], 1);
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // the next press starts afresh
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    EXPECT_EQ(game().lamp[5][5], 1);
    EXPECT_EQ(lamps(), 2);
}

// Each action composes only the cells that show something new; what the screen shows must
// still be, pixel for pixel, the whole board composed afresh. Run at ratio 1 and 2.
TEST_F(WindowTest, TheScreenAlwaysShowsTheWholeBoardAsComposedAfresh)
{
    auto expectScreenIsFresh = [this](const char *after) {
        QApplication::processEvents();  // the repaint the action asked for
        // What the window's backing store holds, in device pixels: a grab of the screen would
        // cut a dense window to its logical size.
        const QPaintDevice *store = window->backingStore()->paintDevice();
        ASSERT_EQ(store->devType(), QInternal::Image) << "a backing store of another kind";
        const qreal ratio = window->devicePixelRatioF();
        const QRect box(parts->board->mapTo(window.get(), QPoint(0, 0)) * ratio, parts->board->size() * ratio);
        const QImage shown = static_cast<const QImage *>(store)->copy(box).convertToFormat(QImage::Format_RGB32);
        // A fresh composition of the whole box, which leaves what the window remembers alone.
        const QImage fresh = parts->board->composed().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size()) << after;
        EXPECT_TRUE(shown == fresh) << "after " << after;
    };
    auto firstCell = [this](auto wanted) {
        for (int x = 1; x <= game().boardSize; ++x)
            for (int y = 1; y <= game().boardSize; ++y)
                if (wanted(x, y))
                    return cellMiddlePoint(x, y);
        return QPoint(-1, -1);
    };
    auto darkWhite = [this](int x, int y) { return isWhite(game().cellCode[x][y]) && game().lightCount[x][y] == 0; };
    auto lamp = [this](int x, int y) { return game().lamp[x][y] == 1; };
    auto black = [this](int x, int y) { return isBlack(game().cellCode[x][y]); };

    expectScreenIsFresh("the first game");
    for (int i = 0; i < 4; ++i) {
        const QPoint at = firstCell(darkWhite);
        press(at.x(), at.y(), Qt::RightButton);
        expectScreenIsFresh("a lamp put on");
    }
    QPoint at = firstCell(lamp);
    press(at.x(), at.y());
    expectScreenIsFresh("a lamp taken off");
    at = firstCell(black);
    press(at.x(), at.y());
    expectScreenIsFresh("a press on a black cell");
    QTest::mouseClick(parts->hintButton, Qt::LeftButton);
    expectScreenIsFresh("a hint");
    QTest::mouseClick(parts->newGameButton, Qt::LeftButton);
    expectScreenIsFresh("a new game of the same size");
    parts->sizeSelector->setValue(12);
    expectScreenIsFresh("a new game of another size");
    parts->sizeSelector->setValue(6);
    expectScreenIsFresh("a smaller board");
    // Sizes 6, 8 and 12 put their frames on the same pixels, with cells of other sizes: the
    // cells of one look alike in every way but where they lie.
    arrange(Rows(12, std::string(12, 'x')));
    arrange(Rows(6, std::string(6, 'x')));
    expectScreenIsFresh("a white board after a white board of twice its cells");
    // A hint that puts its lamp on a cell that another lamp lights already: the cell stays lit
    // and only its lamp tells it apart.
    arrange({"Xxo", "xsx", "xxx"});
    ScriptedRandom hint;
    hint.integer(3, 2).integer(3, 0);  // cell (3, 1)
    window->setRandomSource(&hint);
    QTest::mouseClick(parts->hintButton, Qt::LeftButton);
    window->setRandomSource(&random);
    ASSERT_EQ(game().lamp[3][1], 1) << "the hint went elsewhere";
    expectScreenIsFresh("a hint's lamp on a lit cell");
}

TEST_F(WindowTest, HintCorrectsOneOfTwoDifferingCells)
{
    arrange({"oxs", "xsx", "sxo"});
    QTest::mouseClick(parts->hintButton, Qt::LeftButton);
    EXPECT_EQ(lamps(), 1);
    EXPECT_EQ(game().lamp[1][1] + game().lamp[3][3], 1);
    QTest::mouseClick(parts->hintButton, Qt::LeftButton);  // one differing cell left: no change
    EXPECT_EQ(lamps(), 1);
}

TEST_F(WindowTest, SolvedBoardCongratulatesOnceAndStopsTheClock)
{
    watchBoxes();
    arrange({"O1x", "xsx", "xxo"});
    const QPoint last = cellPoint(3, 3, 5);

    press(last.x(), last.y());
    EXPECT_EQ(closer->count, 1);
    EXPECT_EQ(closer->last.title, "Lampiro");
    EXPECT_EQ(closer->last.text, QString::fromUtf8("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
    EXPECT_EQ(closer->last.icon, QMessageBox::NoIcon);
    EXPECT_EQ(closer->last.buttons, 1);
    expectPlainBoxCentredOnScreen();
    EXPECT_TRUE(closer->last.probe) << "the clock counts on while the message is open";
    EXPECT_FALSE(parts->clockTimer->isActive());

    // Taking the lamp off and putting it back solves the board again, silently.
    press(last.x(), last.y());
    press(last.x(), last.y());
    parts->board->repaint();
    QTest::qWait(60);
    EXPECT_EQ(closer->count, 1);
    EXPECT_FALSE(parts->clockTimer->isActive());

    // A new game arms it again.
    QTest::mouseClick(parts->newGameButton, Qt::LeftButton);
    EXPECT_TRUE(parts->clockTimer->isActive());
    arrange({"O1x", "xsx", "xxO"});
    QTest::mouseClick(parts->hintButton, Qt::LeftButton);  // a hint that changes nothing, then the check
    EXPECT_EQ(closer->count, 2);
}

TEST_F(WindowTest, ErrorInAHandlerIsShownAndTheGameGoesOn)
{
    watchBoxes();
    const auto catalogue = game().catalogue;
    loadCatalogue(game(), catalogueLinesFromText(sixBySixCatalogue));  // no size 12
    QTest::keyClick(parts->sizeField, Qt::Key_Up);
    EXPECT_EQ(closer->count, 1);
    EXPECT_EQ(closer->last.title, "Lampiro");
    EXPECT_EQ(closer->last.text, QString::fromUtf8("Der Aufgabenkatalog enthält keine Aufgaben der Größe 12."));
    EXPECT_EQ(closer->last.icon, QMessageBox::Critical);
    expectPlainBoxCentredOnScreen();
    EXPECT_FALSE(parts->clockTimer->isActive()) << "no board, no clock";

    game().catalogue = catalogue;
    QTest::mouseClick(parts->newGameButton, Qt::LeftButton);
    EXPECT_EQ(game().boardSize, 12);
    EXPECT_TRUE(parts->clockTimer->isActive());
    EXPECT_EQ(closer->count, 1);
}

// The clock and the clue digits are laid out glyph by glyph, without shaping, which spares
// their fonts' layout tables. With the fonts at hand that must look exactly as shaped text:
// every pair of the clock's characters, and each clue digit at every board size.
TEST_F(WindowTest, ClockAndClueDigitsLookAsShapedText)
{
    const auto shaped = [](QFont font) {
        font.setStyleStrategy(QFont::PreferDefault);
        return font;
    };
    const auto drawn = [](const std::function<void(QPainter &)> &draw) {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        draw(painter);
        return image;
    };
    const QFont clock = parts->clockLabel->font();
    const QString characters = QStringLiteral("0123456789:.");
    for (const QChar first : characters) {
        for (const QChar second : characters) {
            const QString text = QString(first) + second + first;
            const auto draw = [&text](const QFont &font) {
                return [&text, font](QPainter &painter) {
                    painter.setFont(font);
                    painter.drawText(QPoint(4, 40), text);
                };
            };
            EXPECT_EQ(drawn(draw(clock)), drawn(draw(shaped(clock)))) << text.toStdString();
        }
    }
    for (int size = 6; size <= 14; size += 2) {
        const QFont font = clueFont(boardLayout(711, 689, size).digitSize);
        for (int clue = 0; clue <= 4; ++clue) {
            const QString digit = QString::number(clue);
            const auto draw = [&digit](const QFont &font) {
                return [&digit, font](QPainter &painter) {
                    painter.setFont(font);
                    painter.drawText(QPoint(4, 4 + QFontMetrics(font).ascent()), digit);
                };
            };
            EXPECT_EQ(drawn(draw(font)), drawn(draw(shaped(font)))) << "size " << size << ", clue " << clue;
        }
    }
}

TEST_F(WindowTest, ClockShowsElapsedTimeInTheRegionalFormat)
{
    struct Case {
        const char *locale;
        const char *pattern;
    };
    const Case cases[] = {
        {"de_DE", "^00:00:0[0-9]$"},
        {"en_US", "^0:00:0[0-9]$"},  // hours as a duration: no marker, no 12 for 0
        {"C", "^00:00:0[0-9]$"},
    };
    for (const Case &c : cases) {
        window->setLocale(QLocale(c.locale));  // a change of the locale, as the system reports it
        tick(parts->clockTimer);
        EXPECT_TRUE(QRegularExpression(c.pattern).match(parts->clockLabel->text()).hasMatch())
            << c.locale << ": " << parts->clockLabel->text().toStdString();
        EXPECT_EQ(parts->clockLabel->width(), parts->clockLabel->sizeHint().width()) << "sized to its text";
    }
}

TEST_F(WindowTest, QtsOwnTextsFollowTheUsersLanguage)
{
    auto *application = static_cast<Application *>(QCoreApplication::instance());
    ASSERT_TRUE(application->useQtTranslations(QLocale("de_DE")));
    const std::unique_ptr<QMenu> menu(parts->rulesMemo->createStandardContextMenu());
    application->useQtTranslations(QLocale::c());
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text().remove(u'&').section(u'\t', 0, 0);
    EXPECT_TRUE(entries.contains(QString::fromUtf8("Rückgängig"))) << entries.join(u',').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Ausschneiden"))) << entries.join(u',').toStdString();
    EXPECT_EQ(parts->newGameButton->text(), "Neues Spiel") << "the game's own texts stay German";
}

// A drag over the rules selects what lies between its ends and leaves the text cursor where it
// ended, with the focus in the memo.
TEST_F(WindowTest, ADragOverTheRulesSelectsText)
{
    QPlainTextEdit *memo = parts->rulesMemo;
    QWidget *page = memo->viewport();
    const QPoint from(10, 12), to(120, 40);
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    QTest::mouseMove(page, to);
    QTest::mouseRelease(page, Qt::LeftButton, {}, to);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    const QTextCursor cursor = memo->textCursor();
    EXPECT_EQ(cursor.selectionStart(), memo->cursorForPosition(from).position());
    EXPECT_EQ(cursor.position(), memo->cursorForPosition(to).position());
    EXPECT_TRUE(cursor.hasSelection());
    EXPECT_EQ(random.newGames(), 1) << "the game goes on untouched";
}

// A window whose first game cannot be loaded: the error box reports it once the window stands.
class StartUpTest : public WindowTest {
protected:
    void SetUp() override
    {
        createWindow();
        loadCatalogue(game(), catalogueLinesFromText(sixBySixCatalogue));  // no size 10
    }
};

TEST_F(StartUpTest, AnErrorInTheFirstGameIsReportedInTheErrorBox)
{
    watchBoxes();
    // The show event itself lets no error out: none may unwind through Qt's event dispatch.
    QShowEvent show;
    EXPECT_NO_THROW(static_cast<QObject *>(window.get())->event(&show));
    window->show();
    for (int wait = 0; wait < 250 && closer->count == 0; ++wait)
        QTest::qWait(20);
    EXPECT_EQ(closer->count, 1);
    EXPECT_EQ(closer->last.title, "Lampiro");
    EXPECT_EQ(closer->last.text, QString::fromUtf8("Der Aufgabenkatalog enthält keine Aufgaben der Größe 10."));
    EXPECT_EQ(closer->last.icon, QMessageBox::Critical);
    EXPECT_FALSE(parts->clockTimer->isActive());

    // The window goes on: a size the catalogue has starts a game.
    parts->sizeSelector->setValue(6);
    EXPECT_EQ(game().boardSize, 6);
    EXPECT_TRUE(parts->clockTimer->isActive());
    EXPECT_EQ(closer->count, 1);
}

}  // namespace
}  // namespace lampiro::test
