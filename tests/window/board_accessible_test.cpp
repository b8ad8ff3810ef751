// The board as assistive technology reads and presses it, and what it hears of the game.
#include "boardview/boardaccessible.h"
#include "controls/announcement.h"
#include "boardview/boardlayout.h"
#include "boardview/boardview.h"
#include "controls/updownselector.h"
#include "support/ascii_board.h"
#include "support/counting_random.h"
#include "support/message_box_closer.h"
#include "support/qt_printers.h"
#include "gamewindow.h"
#include "support/window_parts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lampiro::test {
namespace {

// What the window told assistive technology: the cells whose names changed, the resets of the
// whole table, and the announcements; of those made by an object of role notification, which a
// reader reads when it comes to the event, the object and what it said; and what the size
// field told, in order.
struct Heard {
    QStringList renamed;
    int resets = 0;
    QStringList announced;
    std::vector<std::pair<QAccessible::Id, QString>> notifications;
    QStringList focused;  // cells, and "board" for the table itself
    QStringList inOrder;  // the focus events and announcements together: "focus: …", "announced: …"
    std::vector<QAccessible::Event> fromSpinButton;
};
Heard heard;

void record(QAccessibleEvent *event)
{
    if (QAccessibleInterface *source = event->accessibleInterface(); source && source->role() == QAccessible::SpinBox)
        heard.fromSpinButton.push_back(event->type());
    if (const std::optional<QString> message = announcedMessage(event)) {
        heard.announced << *message;
        heard.inOrder << QStringLiteral("announced: ") + *message;
        if (QAccessibleInterface *source = event->accessibleInterface(); source && source->role() == QAccessible::Notification)
            heard.notifications.emplace_back(QAccessible::uniqueId(source), *message);
    } else if (event->type() == QAccessible::NameChanged) {
        if (QAccessibleInterface *source = event->accessibleInterface(); source && source->role() == QAccessible::Cell)
            heard.renamed << source->text(QAccessible::Name);
    } else if (event->type() == QAccessible::Focus) {
        QString focused;
        if (QAccessibleInterface *source = event->accessibleInterface(); source && source->role() == QAccessible::Cell)
            focused = source->text(QAccessible::Name);
        else if (source && source->role() == QAccessible::Table)
            focused = QStringLiteral("board");
        if (!focused.isEmpty()) {
            heard.focused << focused;
            heard.inOrder << QStringLiteral("focus: ") + focused;
        }
    } else if (event->type() == QAccessible::TableModelChanged) {
        if (static_cast<QAccessibleTableModelChangeEvent *>(event)->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            ++heard.resets;
    }
}

// A reader that comes to the notifications only now still hears what each said; before Qt 6.8
// every message came as a notification, which is what a reader speaks.
void expectNotificationsStillSayTheirMessages()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(heard.notifications.size(), static_cast<std::size_t>(heard.announced.size()));
#endif
    for (const auto &[id, message] : heard.notifications) {
        QAccessibleInterface *notification = QAccessible::accessibleInterface(id);
        ASSERT_NE(notification, nullptr);
        EXPECT_EQ(notification->text(QAccessible::Name), message);
    }
}

class BoardAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousHandler = QAccessible::installUpdateHandler(record);
        // Qt drops every event while no assistive technology is active.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        window = std::make_unique<GameWindow>();
        window->setRandomSource(&random);
        parts = std::make_unique<WindowParts>(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        table = QAccessible::queryAccessibleInterface(parts->board);
        heard = {};
    }

    void TearDown() override
    {
        window.reset();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(previousHandler);
    }

    // Puts rows on the board as a loaded game of that size, and shows it.
    void arrange(const std::vector<std::string> &rows)
    {
        const GameState board = boardFromRows(rows);
        GameState &game = window->game();
        game.boardSize = board.boardSize;
        game.cellCode = board.cellCode;
        game.solutionLamp = board.solutionLamp;
        game.lamp = board.lamp;
        game.lightCount = board.lightCount;
        window->refreshBoard();
        heard = {};
    }

    // Cell (x, y) as assistive technology finds it: row y - 1, column x - 1.
    QAccessibleInterface *cell(int x, int y) const { return table->tableInterface()->cellAt(y - 1, x - 1); }

    // The press action, and the press it queues.
    void pressByAction(int x, int y)
    {
        cell(x, y)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    }

    // A button's press action, as a reader presses it; the button may let go only a moment later,
    // and its click comes then.
    void pressByAction(QAbstractButton *button)
    {
        QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }));
    }

    void click(int x, int y)
    {
        const BoardLayout &layout = parts->board->shownLayout();
        const BoxPoint middle = cellMiddle(layout.origin(), layout.cellSize, x, y);
        QTest::mouseClick(parts->board, Qt::LeftButton, {}, QPoint(middle.x, middle.y));
    }

    QAccessible::UpdateHandler previousHandler = nullptr;
    CountingRandom random{20261216};
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowParts> parts;
    QAccessibleInterface *table = nullptr;
};

const std::vector<std::string> smallBoard = {
    "Xx1s",
    "xsxo",
    "ssxs",
    "oxxx",
};

TEST_F(BoardAccessibleTest, TheWindowIsAWindowNamedLampiro)
{
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window.get());
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Lampiro");
}

// Each kind of cell: its name, role, action and where a reader's click on it lands.
TEST_F(BoardAccessibleTest, EveryCellIsATableCellNamedByPositionAndLook)
{
    arrange(smallBoard);
    ASSERT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface *grid = table->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(table->childCount(), 16);
    EXPECT_EQ(table->text(QAccessible::Description), QString::fromUtf8("4 × 4 Felder, nicht gelöst. F6: Spielfeld mit den Pfeiltasten spielen"));
    // A reader names a column by its letter and a row by its number, as a cell's name does.
    const QStringList columns = {"A", "B", "C", "D"};
    const QStringList rows = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grid->columnDescription(i), columns[i]);
        EXPECT_EQ(grid->rowDescription(i), rows[i]);
    }

    struct Case {
        int x, y;
        const char *name;
        bool pressable;
    };
    const Case cases[] = {
        {1, 1, "A1, Lampe", true},
        {2, 1, "B1, beleuchtet", true},
        {3, 1, "C1, schwarz, 1", false},
        {4, 1, "D1, schwarz", false},
        {3, 2, "C2, weiß", true},
        {4, 4, "D4, weiß", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface *node = cell(c.x, c.y);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(node->role(), QAccessible::Cell);
        EXPECT_EQ(node->parent(), table);
        EXPECT_EQ(table->child(table->indexOfChild(node)), node);
        EXPECT_EQ(node->tableCellInterface()->rowIndex(), c.y - 1);
        EXPECT_EQ(node->tableCellInterface()->columnIndex(), c.x - 1);
        EXPECT_EQ(node->actionInterface()->actionNames(),
                  c.pressable ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList{});
        // A reader clicks somewhere in the extents: every such press must hit this very cell.
        const QRect extents = node->rect();
        for (const QPoint corner : {extents.topLeft(), extents.bottomRight()})
            EXPECT_EQ(parts->board->cellAt(parts->board->mapFromGlobal(corner)), (Cell{c.x, c.y}));
        EXPECT_EQ(extents.size(), QSize(parts->board->shownLayout().cellSize, parts->board->shownLayout().cellSize));
        EXPECT_EQ(table->childAt(extents.center().x(), extents.center().y()), node);
    }
}

// The press action goes the way of a click: the board afterwards is the one a click leaves,
// and a reader hears what came of either, a click being also how a reader may press a cell. A
// black cell offers no action; a click on it changes nothing, and says so.
TEST_F(BoardAccessibleTest, ThePressActionDoesWhatAClickDoes)
{
    struct Case {
        const char *what;
        int x, y;
        const char *clicked;  // announced after a click
        const char *pressed;  // announced after the press action, or empty for none
    };
    const Case cases[] = {
        {"white", 3, 2, "C2, Lampe", "C2, Lampe"},
        {"lamp", 1, 1, "A1, weiß", "A1, weiß"},
        {"lit", 2, 1, "B1, beleuchtet: keine Lampe gesetzt", "B1, beleuchtet: keine Lampe gesetzt"},
        {"black", 3, 1, "C1, schwarz, 1: keine Lampe gesetzt", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        arrange(smallBoard);
        click(c.x, c.y);
        const std::vector<std::string> clicked = lightRows(window->game());
        EXPECT_EQ(heard.announced, QStringList{QString::fromUtf8(c.clicked)}) << "after the click";

        arrange(smallBoard);
        pressByAction(c.x, c.y);
        EXPECT_EQ(lightRows(window->game()), clicked);
        EXPECT_EQ(heard.announced, *c.pressed ? QStringList{QString::fromUtf8(c.pressed)} : QStringList{});
    }
}

// Space on the keyboard's cell says what a click there says, on a black cell and a clue too,
// where neither can put a lamp: a reader would otherwise hear nothing at all.
TEST_F(BoardAccessibleTest, SpaceSaysWhatAClickSaysOnEveryKindOfCell)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case {
        const char *what;
        int x, y;
        const char *said;
    };
    const Case cases[] = {
        {"white", 3, 2, "C2, Lampe"},
        {"lamp", 1, 1, "A1, weiß"},
        {"lit", 2, 1, "B1, beleuchtet: keine Lampe gesetzt"},
        {"black", 4, 1, "D1, schwarz: keine Lampe gesetzt"},
        {"clue", 3, 1, "C1, schwarz, 1: keine Lampe gesetzt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        arrange(smallBoard);
        click(c.x, c.y);
        const std::vector<std::string> clicked = lightRows(window->game());
        EXPECT_EQ(heard.announced, QStringList{QString::fromUtf8(c.said)}) << "after the click";

        arrange(smallBoard);
        parts->board->setFocus(Qt::ShortcutFocusReason);
        parts->board->setCurrentCell(Cell{c.x, c.y});
        QCoreApplication::processEvents();
        heard = {};
        QTest::keyClick(parts->board, Qt::Key_Space);
        EXPECT_EQ(lightRows(window->game()), clicked);
        EXPECT_EQ(heard.announced, QStringList{QString::fromUtf8(c.said)}) << "after Space";
        parts->newGameButton->setFocus();
    }
}

// A reader's press is carried out a moment later: if a smaller board came in between, the cell
// is gone, and nothing is pressed or said.
TEST_F(BoardAccessibleTest, APressQueuedBeforeTheBoardShrankPressesNothing)
{
    arrange(smallBoard);
    cell(4, 4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    arrange({"xxx", "xxx", "xxx"});
    const std::vector<std::string> before = lightRows(window->game());
    QCoreApplication::processEvents();
    EXPECT_EQ(lightRows(window->game()), before);
    EXPECT_EQ(heard.announced, QStringList{});
}

// After each click, one name change for each cell that shows something else since the click
// before, and no other, as lamps go on and off in turn.
TEST_F(BoardAccessibleTest, AClickRenamesExactlyTheCellsThatChanged)
{
    struct Case {
        std::vector<std::string> rows;
        std::vector<Cell> clicks;
    };
    const Case cases[] = {
        {smallBoard, {{3, 2}, {1, 1}, {3, 2}}},
        {{"xxxxxx", "xsxxxx", "xxxx2x", "xxxxxx", "x0xxxx", "xxxxxx"}, {{3, 2}, {1, 1}, {3, 2}, {1, 1}}},
    };
    for (const Case &c : cases) {
        arrange(c.rows);
        int clickNumber = 0;
        for (const Cell clicked : c.clicks) {
            SCOPED_TRACE(testing::Message() << c.rows.size() << " x " << c.rows.size() << ", click " << ++clickNumber);
            heard = {};
            const GameState before = window->game();
            click(clicked.x, clicked.y);
            const GameState &after = window->game();
            std::set<QString> expected;
            for (int y = 1; y <= after.boardSize; ++y)
                for (int x = 1; x <= after.boardSize; ++x)
                    if (cellLook(before, x, y) != cellLook(after, x, y))
                        expected.insert(cellName(Cell{x, y}, cellLook(after, x, y)));
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(std::set<QString>(heard.renamed.begin(), heard.renamed.end()), expected);
            EXPECT_EQ(heard.renamed.size(), static_cast<qsizetype>(expected.size()));
            for (int y = 1; y <= after.boardSize; ++y)
                for (int x = 1; x <= after.boardSize; ++x)
                    EXPECT_EQ(cell(x, y)->text(QAccessible::Name), cellName(Cell{x, y}, cellLook(after, x, y)));
        }
    }
}

// Each step of the size, up or down, makes the board another table: one reset, no cell renamed
// on its own, and only the new game announced.
TEST_F(BoardAccessibleTest, EverySizeStepResetsTheTableAndAnnouncesTheNewGameAlone)
{
    QAbstractButton *up = parts->sizeSelector->upArrow();
    QAbstractButton *down = parts->sizeSelector->downArrow();
    struct Step {
        QAbstractButton *arrow;
        int size;
    };
    const Step steps[] = {{up, 12}, {up, 14}, {down, 12}, {down, 10}, {down, 8}, {down, 6}, {up, 8}};
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "step to " << s.size);
        heard = {};
        QTest::mouseClick(s.arrow, Qt::LeftButton);
        ASSERT_EQ(window->game().boardSize, s.size);
        EXPECT_EQ(heard.resets, 1);
        EXPECT_EQ(heard.renamed, QStringList{});
        EXPECT_EQ(heard.announced, QStringList{QString::fromUtf8("Neues Spiel, %1 × %1 Felder").arg(s.size)});
        EXPECT_EQ(table->tableInterface()->rowCount(), s.size);
        EXPECT_EQ(table->text(QAccessible::Description), QString::fromUtf8("%1 × %1 Felder, nicht gelöst. F6: Spielfeld mit den Pfeiltasten spielen").arg(s.size));
    }
}

// A reader speaks the focused spin button's value when told it changed, and takes a caret move
// told after that for part of it (it reads the caret once the step is over); a caret move told
// before it has the line at the caret said on its own. A step to another number of digits moves
// the caret, and each step is said once, its text going with it.
TEST_F(BoardAccessibleTest, EverySizeStepHasAReaderSayTheNewValueOnce)
{
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(parts->sizeField);
    struct Step {
        Qt::Key key;
        int size;
    };
    const Step steps[] = {{Qt::Key_Down, 8}, {Qt::Key_Down, 6}, {Qt::Key_Up, 8}, {Qt::Key_Up, 10}, {Qt::Key_Up, 12}};
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "step to " << s.size);
        heard = {};
        QTest::keyClick(parts->sizeField, s.key);
        ASSERT_EQ(window->game().boardSize, s.size);
        QStringList said;
        bool valueTold = false;
        for (const QAccessible::Event type : heard.fromSpinButton) {
            if (type == QAccessible::ValueChanged) {
                said << field->text(QAccessible::Value);
                valueTold = true;
            } else if (type == QAccessible::TextCaretMoved && !valueTold) {
                said << parts->sizeField->text();
            }
        }
        EXPECT_EQ(said, QStringList{QString::number(s.size)});
        EXPECT_EQ(std::count(heard.fromSpinButton.begin(), heard.fromSpinButton.end(), QAccessible::TextUpdated), 1);
        QAccessibleTextInterface *text = field->textInterface();
        EXPECT_EQ(text->text(0, text->characterCount()), QString::number(s.size));
    }
}

// A new game, a hint and a move are each said once, a move that solves the board together with
// the solved board, as a reader drops an announcement that follows another within moments; a
// hint with nothing to correct says so. The congratulation still opens once.
TEST_F(BoardAccessibleTest, NewGameHintsAndMovesAreEachAnnouncedOnce)
{
    QTest::mouseClick(parts->newGameButton, Qt::LeftButton);
    EXPECT_EQ(heard.announced, QStringList{QString::fromUtf8("Neues Spiel, 10 × 10 Felder")});
    EXPECT_EQ(table->tableInterface()->rowCount(), 10);

    struct Case {
        const char *what;
        std::vector<std::string> rows;
        std::optional<Cell> press;  // pressed, or else a hint asked for
        const char *said;           // with %1 for the cell that changed
        bool solves;
        bool solvedAfter;
    };
    const Case cases[] = {
        {"a hint", {"oxs", "xsx", "sxo"}, std::nullopt, "Hilfe: %1", false, false},
        {"a hint, one cell left", {"Oxs", "xsx", "sxo"}, std::nullopt, "Hilfe: nichts zu korrigieren", false, false},
        {"a hint on a solved board", {"Oxs", "xsx", "sxO"}, std::nullopt, "Hilfe: nichts zu korrigieren", false, true},
        {"a hint that solves", {"oo", "ss"}, std::nullopt, "Hilfe: %1. Spielfeld gelöst", true, true},
        {"a press that solves", {"O1x", "xsx", "xxo"}, Cell{3, 3}, "C3, Lampe. Spielfeld gelöst", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(parts->newGameButton, Qt::LeftButton);  // the clock runs: a congratulation is due
        MessageBoxCloser closer([] { return true; });
        arrange(c.rows);
        const int congratulated = closer.congratulations;
        const GameState before = window->game();
        if (c.press)
            pressByAction(c.press->x, c.press->y);
        else
            QTest::mouseClick(parts->hintButton, Qt::LeftButton);
        QString said = QString::fromUtf8(c.said);
        for (int y = 1; y <= before.boardSize; ++y)
            for (int x = 1; x <= before.boardSize; ++x)
                if (window->game().lamp[x][y] != before.lamp[x][y] && said.contains(QStringLiteral("%1")))
                    said = said.arg(cellName(Cell{x, y}, parts->board->look(Cell{x, y})));
        EXPECT_EQ(heard.announced, QStringList{said});
        expectNotificationsStillSayTheirMessages();
        EXPECT_EQ(closer.congratulations - congratulated, c.solves ? 1 : 0);
        EXPECT_EQ(table->text(QAccessible::Description).contains(QString::fromUtf8("Felder, gelöst.")), c.solvedAfter);
    }
}

// Before Qt 6.8 a message is an object that a reader speaks when it starts showing. Once said,
// each stops showing, so that a reader who walks the window later meets no spent news, and goes
// on answering with its message.
TEST_F(BoardAccessibleTest, SpentNoticesStopShowing)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    GTEST_SKIP() << "Qt's own announcements leave nothing in the tree";
#else
    arrange(smallBoard);
    for (const Cell pressed : {Cell{3, 2}, Cell{3, 2}, Cell{4, 4}, Cell{4, 4}})  // never solved
        pressByAction(pressed.x, pressed.y);
    ASSERT_EQ(heard.notifications.size(), 4u);
    auto showing = [] {
        int count = 0;
        for (const auto &[id, message] : heard.notifications)
            count += QAccessible::accessibleInterface(id)->state().invisible ? 0 : 1;
        return count;
    };
    EXPECT_GT(showing(), 0) << "nothing showing for a reader to come to";
    EXPECT_TRUE(QTest::qWaitFor([&] { return showing() == 0; }, 10000));
    for (const auto &[id, message] : heard.notifications)
        if (QAccessible::accessibleInterface(id)->text(QAccessible::Name) == message)
            return;
    ADD_FAILURE() << "no notice says its message any more";
#endif
}

// A reader comes to the notices' events late, when presses came faster than it speaks, and
// then asks each notice for its message: the notices of the latest messages must still say
// them, in the order they were made, so a new message takes the notice least recently used.
TEST_F(BoardAccessibleTest, ALateReaderHearsTheLatestMessagesInTheirOrder)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    GTEST_SKIP() << "Qt's own announcements carry their message";
#else
    arrange(smallBoard);
    for (const Cell clicked : {Cell{4, 4}, Cell{4, 1}, Cell{1, 3}, Cell{4, 4}, Cell{2, 2}, Cell{3, 1}})  // never solved
        click(clicked.x, clicked.y);
    const QStringList said = {"D4, Lampe", "D1, schwarz: keine Lampe gesetzt", "A3, schwarz: keine Lampe gesetzt",
                              QString::fromUtf8("D4, weiß"), "B2, schwarz: keine Lampe gesetzt",
                              "C1, schwarz, 1: keine Lampe gesetzt"};
    ASSERT_EQ(heard.announced, said) << "the premise";
    ASSERT_EQ(heard.notifications.size(), static_cast<std::size_t>(said.size()));
    QStringList heardLate;
    for (const auto &[id, message] : heard.notifications)
        heardLate << QAccessible::accessibleInterface(id)->text(QAccessible::Name);
    // Three notices at least: the earlier messages' ones may have been taken since.
    EXPECT_EQ(heardLate.mid(heardLate.size() - 3), said.mid(said.size() - 3));
#endif
}

// A reader can still press while the congratulation is open, which a mouse cannot: a press that
// leaves the board solved must not open a second congratulation over the first.
TEST_F(BoardAccessibleTest, APressWhileTheCongratulationIsOpenOpensNoSecondOne)
{
    struct Case {
        const char *what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"a lit cell's press action", [this] { pressByAction(1, 2); }},
        {"the press action of \"Hilfe geben\"", [this] { pressByAction(parts->hintButton); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(parts->newGameButton, Qt::LeftButton);  // the clock runs: a congratulation is due
        bool pressed = false;
        MessageBoxCloser closer([&] {
            if (!std::exchange(pressed, true))
                c.press();
            return true;
        });
        arrange({"O1x", "xsx", "xxo"});
        pressByAction(3, 3);
        EXPECT_TRUE(pressed) << "no congratulation opened";
        EXPECT_EQ(closer.congratulations, 1);
        EXPECT_EQ(table->text(QAccessible::Description), QString::fromUtf8("3 × 3 Felder, gelöst. F6: Spielfeld mit den Pfeiltasten spielen"));
    }
}

// The keyboard's cell is the table's focused child: the board's own focus comes first, then
// its current cell's, and each move gives the focus to the cell it reaches; the cell says so.
TEST_F(BoardAccessibleTest, TheFocusFollowsTheKeyboardsCellAfterTheBoard)
{
    arrange({"x1x", "xsx", "Xxx"});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    parts->board->setFocus(Qt::ShortcutFocusReason);
    QCoreApplication::processEvents();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Home})
        QTest::keyClick(parts->board, key);
    EXPECT_EQ(heard.focused, (QStringList{"board", "A1, beleuchtet", "B1, schwarz, 1", "B2, schwarz", "B3, beleuchtet",
                                          "A3, Lampe"}));
    EXPECT_TRUE(cell(1, 3)->state().focused);
    EXPECT_FALSE(cell(2, 3)->state().focused);
    EXPECT_EQ(table->focusChild(), cell(1, 3));

    // Space says once what it did, or why it did nothing.
    heard.announced.clear();
    QTest::keyClick(parts->board, Qt::Key_Space);
    QTest::keyClick(parts->board, Qt::Key_Space);
    QTest::keyClick(parts->board, Qt::Key_Up);
    QTest::keyClick(parts->board, Qt::Key_Space);
    EXPECT_EQ(heard.announced, (QStringList{"A3, weiß", "A3, Lampe", "A2, beleuchtet: keine Lampe gesetzt"}));
    ASSERT_EQ(parts->board->currentCell(), (Cell{1, 2}));
    ASSERT_TRUE(cell(1, 2)->state().focused) << "the premise: the current cell has the focus";
    parts->newGameButton->setFocus();
    EXPECT_FALSE(cell(1, 2)->state().focused) << "the cell keeps the focus after the board lost it";
    EXPECT_EQ(table->focusChild(), nullptr);
}

// A reader speaks the cell that takes the focus, but of the table around it at most its name and
// size: F6 has the board, its size and state announced, after the cell's focus, since Orca 48
// cuts short what it is saying when the focus moves. Leaving the board, and moving on it, say no
// more than before.
TEST_F(BoardAccessibleTest, F6AnnouncesTheBoardItsSizeAndStateAfterTheCellsFocus)
{
    arrange({"x1x", "xsx", "Xxx"});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto key = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    const QString unsolved = QString::fromUtf8("Spielfeld, 3 × 3 Felder, nicht gelöst");
    parts->hintButton->setFocus();
    heard = {};
    key(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), parts->board);
    EXPECT_EQ(heard.inOrder, (QStringList{"focus: board", "focus: A1, beleuchtet", "announced: " + unsolved}));

    key(Qt::Key_Right);
    EXPECT_EQ(heard.announced, QStringList{unsolved}) << "a move announced";
    EXPECT_EQ(heard.focused.last(), "B1, schwarz, 1");
    for (const Qt::Key leave : {Qt::Key_Escape, Qt::Key_F6}) {
        heard = {};
        key(leave);
        EXPECT_EQ(QApplication::focusWidget(), parts->hintButton);
        EXPECT_EQ(heard.announced, QStringList{}) << "leaving the board announced";
        key(Qt::Key_F6);
        EXPECT_EQ(heard.inOrder, (QStringList{"focus: board", "focus: B1, schwarz, 1", "announced: " + unsolved}));
    }

    // A solved board says so; the congratulation that opens with it has the window activated anew.
    key(Qt::Key_Escape);
    {
        MessageBoxCloser closer([] { return true; });
        arrange({"O1x", "xsx", "xxO"});
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    parts->hintButton->setFocus();
    heard = {};
    key(Qt::Key_F6);
    EXPECT_EQ(heard.announced, QStringList{QString::fromUtf8("Spielfeld, 3 × 3 Felder, gelöst")});
}

// A reader ignores what a window says before it is active: the first game is told when the
// window first becomes active, and only then.
TEST_F(BoardAccessibleTest, TheFirstGameIsToldOnceTheWindowIsActive)
{
    heard = {};
    GameWindow second;
    second.setRandomSource(&random);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    // Qt's offscreen platform activates a window as it shows; a desktop may do so later.
    if (!second.isActiveWindow()) {
        EXPECT_EQ(heard.announced, QStringList{}) << "told while the window was not active";
    }
    for (QWidget *active : std::initializer_list<QWidget *>{&second, window.get(), &second}) {
        active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(active));
    }
    EXPECT_EQ(heard.announced.count(QString::fromUtf8("Neues Spiel, 10 × 10 Felder")), 1) << heard.announced.join(u'|').toStdString();
}

}  // namespace
}  // namespace lampiro::test
