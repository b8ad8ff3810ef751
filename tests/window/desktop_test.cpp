// The window under the desktop's colour schemes and as assistive technology reads it.
#include "controls/memo.h"
#include "controls/updownselector.h"
#include "support/ascii_board.h"
#include "support/counting_random.h"
#include "support/qt_printers.h"
#include "support/text_contrast.h"
#include "boardview/boardview.h"
#include "gamewindow.h"
#include "support/window_parts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace lampiro::test {
namespace {

struct Scheme {
    const char *name;
    QPalette palette;
};

QPalette scheme(QColor window, QColor windowText, QColor base, QColor text, QColor button, QColor buttonText)
{
    QPalette palette(windowText, button, button.lighter(), button.darker(), button.darker(150), text,
                     Qt::white, base, window);
    palette.setColor(QPalette::ButtonText, buttonText);
    palette.setColor(QPalette::PlaceholderText, text);
    return palette;
}

// The default light scheme and three that players meet on their desktops.
std::vector<Scheme> schemes()
{
    return {
        {"light", QApplication::style()->standardPalette()},
        {"Adwaita dark", scheme("#353535", "#f0f0f0", "#2d2d2d", "#f0f0f0", "#353535", "#f0f0f0")},
        {"Breeze dark", scheme("#2a2e32", "#fcfcfc", "#1b1e20", "#fcfcfc", "#31363b", "#fcfcfc")},
        {"high contrast", scheme(Qt::black, Qt::white, Qt::black, Qt::yellow, Qt::black, Qt::white)},
    };
}

class DesktopTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        window.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void showWindow()
    {
        window = std::make_unique<GameWindow>();
        window->setRandomSource(&random);
        parts = std::make_unique<WindowParts>(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The window drawn afresh at the screen's pixel density.
    QImage picture()
    {
        const qreal ratio = window->devicePixelRatioF();
        QImage image((QSizeF(window->size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        window->render(&painter);
        return image;
    }

    // Where a control lies in picture(), in its pixels.
    QRect pixelsOf(const QWidget *widget, const QMargins &inset = {}) const
    {
        const QRect area = QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()) - inset;
        const qreal ratio = window->devicePixelRatioF();
        return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect();
    }

    CountingRandom random{20261216};
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowParts> parts;
};

// The panel and the memo keep their own light colour, so their text must too; the controls that
// draw themselves in the scheme's colours must stay legible on the panel.
TEST_F(DesktopTest, TextStandsOutFromWhatIsBehindItUnderEveryColourScheme)
{
    for (const Scheme &s : schemes()) {
        QApplication::setPalette(s.palette);
        showWindow();
        const QImage shown = picture();
        struct Text {
            const char *what;
            QRect area;
        };
        const Text texts[] = {
            {"Spielstufe", pixelsOf(parts->sizeLabel)},
            {"the clock", pixelsOf(parts->clockLabel)},
            {"the rules", pixelsOf(parts->rulesMemo)},
            {"the size field", pixelsOf(parts->sizeField, QMargins(3, 3, 3, 3))},
            {"Neues Spiel", pixelsOf(parts->newGameButton, QMargins(4, 4, 4, 4))},
        };
        for (const Text &t : texts) {
            const TextContrast contrast = textContrast(shown, t.area);
            EXPECT_TRUE(legible(contrast)) << s.name << ", " << t.what << ": " << testing::PrintToString(contrast);
        }
        window.reset();
    }
}

// Role, name and value of each control, as Qt hands them to assistive technology.
TEST_F(DesktopTest, AssistiveTechnologyReadsEveryControlInGerman)
{
    showWindow();
    const QString rules = parts->rulesMemo->toPlainText();
    struct Control {
        QObject *object;
        QAccessible::Role role;
        QString name;
        QString value;
    };
    const Control controls[] = {
        {parts->newGameButton, QAccessible::Button, "Neues Spiel", ""},
        {parts->hintButton, QAccessible::Button, "Hilfe geben", ""},
        {parts->sizeLabel, QAccessible::StaticText, "Spielstufe", ""},
        {parts->sizeField, QAccessible::SpinBox, "Spielstufe", "10"},
        {parts->sizeSelector->upArrow(), QAccessible::Button, QString::fromUtf8("Spielstufe erhöhen"), ""},
        {parts->sizeSelector->downArrow(), QAccessible::Button, "Spielstufe verringern", ""},
        {parts->clockLabel, QAccessible::StaticText, "00:00:00", ""},
        {parts->rulesMemo, QAccessible::EditableText, "Spielregeln", rules},
    };
    for (const Control &c : controls) {
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(c.object);
        const std::string what = c.name.toStdString();
        ASSERT_NE(control, nullptr) << what;
        EXPECT_EQ(control->role(), c.role) << what;
        EXPECT_EQ(control->text(QAccessible::Name), c.name);
        const QString value = control->textInterface()
            ? control->textInterface()->text(0, control->textInterface()->characterCount())
            : control->text(QAccessible::Value);
        EXPECT_EQ(value, c.value) << what;
    }

    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(parts->board);
    EXPECT_EQ(board->text(QAccessible::Name), "Spielfeld");
    EXPECT_EQ(board->text(QAccessible::Description), QString::fromUtf8("10 × 10 Felder, nicht gelöst. F6: Spielfeld mit den Pfeiltasten spielen"));
    parts->sizeSelector->setValue(6);
    EXPECT_EQ(board->text(QAccessible::Description), QString::fromUtf8("6 × 6 Felder, nicht gelöst. F6: Spielfeld mit den Pfeiltasten spielen"));
    // A solved board says so.
    const GameState solved = boardFromRows({"xX", "X2"});
    GameState &game = window->game();
    game.boardSize = solved.boardSize;
    game.cellCode = solved.cellCode;
    game.lamp = solved.lamp;
    game.lightCount = solved.lightCount;
    parts->clockTimer->stop();  // no congratulation to close
    window->refreshBoard();
    EXPECT_EQ(board->text(QAccessible::Description), QString::fromUtf8("2 × 2 Felder, gelöst. F6: Spielfeld mit den Pfeiltasten spielen"));
}

// The size field is announced as a spin button with the selector's range; its actions and its
// arrows' press action step the size, each step a new game.
TEST_F(DesktopTest, TheSizeCanBeSteppedThroughAssistiveTechnology)
{
    showWindow();
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(parts->sizeField);
    QAccessibleValueInterface *value = field->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 10);
    EXPECT_EQ(value->minimumValue().toInt(), 6);
    EXPECT_EQ(value->maximumValue().toInt(), 14);
    EXPECT_EQ(value->minimumStepSize().toInt(), 2);
    QAccessibleActionInterface *actions = field->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::decreaseAction()));

    auto arrow = [](QAbstractButton *button) {
        return [button] {
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            QTest::qWait(200);  // a pressed button springs back after 100 ms
        };
    };
    auto fieldAction = [actions](const QString &name) { return [actions, name] { actions->doAction(name); }; };
    struct Step {
        std::function<void()> act;
        int size;
    };
    const Step steps[] = {
        {fieldAction(QAccessibleActionInterface::increaseAction()), 12},
        {arrow(parts->sizeSelector->upArrow()), 14},
        {fieldAction(QAccessibleActionInterface::increaseAction()), 14},
        {arrow(parts->sizeSelector->downArrow()), 12},
        {fieldAction(QAccessibleActionInterface::decreaseAction()), 10},
    };
    int games = random.newGames();
    for (const Step &step : steps) {
        const int before = window->game().boardSize;
        step.act();
        EXPECT_EQ(window->game().boardSize, step.size);
        EXPECT_EQ(value->currentValue().toInt(), step.size);
        EXPECT_EQ(field->text(QAccessible::Value), QString::number(step.size));
        // Its text goes with the caret the edit moves on every step.
        QAccessibleTextInterface *text = field->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), QString::number(step.size));
        EXPECT_EQ(random.newGames() - games, step.size != before ? 1 : 0) << step.size;
        games = random.newGames();
    }
}

// Every object in the window's accessible tree that reports the focus: a control by its class,
// a board cell, which has no object of its own, by its name.
void collectFocused(QAccessibleInterface *node, QStringList &focused)
{
    if (node->state().focused)
        focused << (node->object() ? QString::fromLatin1(node->object()->metaObject()->className())
                                   : node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *child = node->child(i))
            collectFocused(child, focused);
}

// One control holds the focus, and the tree says so of it alone.
TEST_F(DesktopTest, TheFocusIsReportedOnce)
{
    showWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget *const controls[] = {parts->newGameButton, parts->hintButton, parts->sizeField, parts->rulesMemo};
    for (QWidget *control : controls) {
        control->setFocus(Qt::MouseFocusReason);
        QStringList focused;
        collectFocused(QAccessible::queryAccessibleInterface(window.get()), focused);
        EXPECT_EQ(focused, QStringList{QString::fromLatin1(control->metaObject()->className())});
    }
}

}  // namespace
}  // namespace lampiro::test
