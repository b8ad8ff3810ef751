// The board as assistive technology reads and presses it, and what it hears of the game.
#include "boardview/boardaccessible.h"
#include "boardview/boardlayout.h"
#include "boardview/boardview.h"
#include "support/ascii_board.h"
#include "support/counting_random.h"
#include "support/message_box_closer.h"
#include "gamewindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lampiro::test {
namespace {

// What the window told assistive technology: the cells whose names changed, and the
// announcements; of those made by an object of role notification, which a reader reads when it
// comes to the event, the object and what it said.
struct Heard {
    QStringList renamed;
    QStringList announced;
    std::vector<std::pair<QAccessible::Id, QString>> notifications;
};
Heard heard;

void record(QAccessibleEvent *event)
{
    if (const std::optional<QString> message = announcedMessage(event)) {
        heard.announced << *message;
        if (QAccessibleInterface *source = event->accessibleInterface(); source && source->role() == QAccessible::Notification)
            heard.notifications.emplace_back(QAccessible::uniqueId(source), *message);
    } else if (event->type() == QAccessible::NameChanged) {
        if (QAccessibleInterface *source = event->accessibleInterface(); source && source->role() == QAccessible::Cell)
            heard.renamed << source->text(QAccessible::Name);
    }
}

// A reader that comes to the notifications only now still hears what each said.
void expectNotificationsStillSayTheirMessages()
{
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
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        table = QAccessible::queryAccessibleInterface(window->board);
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

    void click(int x, int y)
    {
        const BoardLayout &layout = window->board->layout();
        const BoxPoint middle = cellMiddle(layout.origin(), layout.cellSize, x, y);
        QTest::mouseClick(window->board, Qt::LeftButton, {}, QPoint(middle.x, middle.y));
    }

    QAccessible::UpdateHandler previousHandler = nullptr;
    CountingRandom random{20261216};
    std::unique_ptr<GameWindow> window;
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
    EXPECT_EQ(table->text(QAccessible::Description), QString::fromUtf8("4 × 4 Felder, nicht gelöst"));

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
            EXPECT_EQ(window->board->cellAt(window->board->mapFromGlobal(corner)), (Cell{c.x, c.y}));
        EXPECT_EQ(extents.size(), QSize(window->board->layout().cellSize, window->board->layout().cellSize));
        EXPECT_EQ(table->childAt(extents.center().x(), extents.center().y()), node);
    }
}

// The press action goes the way of a click: the board afterwards is the one a click leaves,
// and a reader hears what came of it.
TEST_F(BoardAccessibleTest, ThePressActionDoesWhatAClickDoes)
{
    struct Case {
        const char *what;
        int x, y;
        const char *result;  // announced, or empty for none
    };
    const Case cases[] = {
        {"white", 3, 2, "C2, Lampe"},
        {"lamp", 1, 1, "A1, weiß"},
        {"lit", 2, 1, "B1, beleuchtet: keine Lampe gesetzt"},
        {"black", 3, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        arrange(smallBoard);
        click(c.x, c.y);
        const std::vector<std::string> clicked = lightRows(window->game());

        arrange(smallBoard);
        pressByAction(c.x, c.y);
        EXPECT_EQ(lightRows(window->game()), clicked);
        EXPECT_EQ(heard.announced, *c.result ? QStringList{QString::fromUtf8(c.result)} : QStringList{});
    }
}

// After a click, one name change for each cell that shows something else, and no other.
TEST_F(BoardAccessibleTest, AClickRenamesExactlyTheCellsThatChanged)
{
    const std::vector<std::string> boards[] = {smallBoard, {"xxxxxx", "xsxxxx", "xxxx2x", "xxxxxx", "x0xxxx", "xxxxxx"}};
    for (const auto &rows : boards) {
        arrange(rows);
        const GameState before = window->game();
        click(3, 2);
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

// A new game, a hint and the solved board are each said once; the congratulation still opens.
TEST_F(BoardAccessibleTest, NewGameHintAndSolvedAreEachAnnouncedOnce)
{
    QTest::mouseClick(window->newGameButton, Qt::LeftButton);
    EXPECT_EQ(heard.announced, QStringList{QString::fromUtf8("Neues Spiel, 10 × 10 Felder")});
    EXPECT_EQ(table->tableInterface()->rowCount(), 10);

    arrange({"oxs", "xsx", "sxo"});
    QTest::mouseClick(window->hintButton, Qt::LeftButton);
    const Cell hinted = window->game().lamp[1][1] == 1 ? Cell{1, 1} : Cell{3, 3};
    EXPECT_EQ(heard.announced, QStringList{"Hilfe: " + cellName(hinted, window->board->look(hinted))});
    heard = {};
    QTest::mouseClick(window->hintButton, Qt::LeftButton);  // one differing cell left: no hint
    EXPECT_TRUE(heard.announced.empty());

    MessageBoxCloser closer([] { return true; });
    arrange({"O1x", "xsx", "xxo"});
    pressByAction(3, 3);
    EXPECT_EQ(heard.announced, (QStringList{"C3, Lampe", QString::fromUtf8("Spielfeld gelöst")}));
    expectNotificationsStillSayTheirMessages();
    EXPECT_EQ(closer.congratulations, 1);
    EXPECT_EQ(table->text(QAccessible::Description), QString::fromUtf8("3 × 3 Felder, gelöst"));
}

}  // namespace
}  // namespace lampiro::test
