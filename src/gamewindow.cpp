// The game's window: its controls, and the handlers that turn their signals into moves of the game.
#include "gamewindow.h"

#include "boardview/boardaccessible.h"
#include "boardview/boardlayout.h"
#include "boardview/boardview.h"
#include "logic/catalogue.h"
#include "logic/hint.h"
#include "logic/lighting.h"
#include "logic/solved.h"
#include "resources/compiledpictures.h"
#include "resources/compiledtext.h"
#include "controls/announcement.h"
#include "controls/enterkey.h"
#include "controls/memo.h"
#include "controls/messages.h"
#include "controls/placement.h"
#include "application/timeformat.h"
#include "controls/updownselector.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace lampiro {

namespace {

const QColor panelColor{240, 240, 240};
// Text on the panel keeps a light scheme's window-text colour: the panel stays light under a
// dark scheme, whose own light text would vanish on it.
const QColor panelTextColor{0, 0, 0};

void paintBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The panel's colour behind a label or the memo, and the panel's text colour on it.
void paintOnPanel(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, panelColor);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, panelTextColor);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFont verdana(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Clears a flag on every way out of a scope, exceptions included.
class FlagGuard {
public:
    explicit FlagGuard(bool &flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    bool &flag_;
};

// A handler for a Qt signal that shows its errors in the error box itself: an exception that
// unwound through Qt's signal code would skip Qt's own clean-up (Qt is not exception-safe).
template <typename... Args>
auto reporting(GameWindow *window, void (GameWindow::*handler)(Args...))
{
    return [window, handler](Args... args) {
        try {
            (window->*handler)(args...);
        } catch (...) {
            showCurrentError();
        }
    };
}

}  // namespace

GameWindow::GameWindow(QWidget *parent) : QWidget(parent)
{
    timeFormat_ = DurationFormat::fromLocale(locale());
    createControls();
    setWindowTitle(QStringLiteral("Lampiro"));
    standardRandom_.seed(utcMillisecondsOfDay());
    loadCatalogue(game_, catalogueLinesFromText(compiledText(QStringLiteral(":/catalogue.txt"))));
}

GameWindow::~GameWindow() = default;

void GameWindow::createControls()
{
    // Windows would otherwise give the fixed-size window a frame to resize it by.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(windowWidth, windowHeight);
    setFont(verdana(12));
    // Title bars and task bars show the icon at 64 pixels or less; the larger sizes only
    // serve a dense screen.
    QIcon icon;
    for (const Picture size : {Picture::Icon, Picture::Icon128, Picture::Icon256}) {
        if (size != Picture::Icon && devicePixelRatioF() <= 1.0)
            break;
        icon.addPixmap(QPixmap::fromImage(compiledPicture(size)));
    }
    setWindowIcon(icon);

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setGeometry(0, 0, windowWidth, windowHeight);
    paintBackground(content, Qt::white);
    auto *controlPanel = new QWidget(content);
    controlPanel->setObjectName(QStringLiteral("controlPanel"));
    controlPanel->setGeometry(0, 0, controlPanelWidth, windowHeight);
    paintBackground(controlPanel, panelColor);

    // Created in tab order: "Neues Spiel", "Hilfe geben", the size edit.
    newGameButton_ = new QPushButton(QStringLiteral("Neues Spiel"), controlPanel);
    newGameButton_->setObjectName(QStringLiteral("newGameButton"));
    newGameButton_->setGeometry(40, 68, 113, 25);
    newGameButton_->setAutoDefault(false);
    auto *hintButton = new QPushButton(QStringLiteral("Hilfe geben"), controlPanel);
    hintButton->setObjectName(QStringLiteral("hintButton"));
    hintButton->setGeometry(40, 452, 113, 25);
    hintButton->setAutoDefault(false);
    auto *sizeField = new QLineEdit(controlPanel);
    sizeField->setObjectName(QStringLiteral("sizeField"));
    sizeField->setGeometry(104, 32, 49, 22);
    sizeSelector_ = new UpDownSelector(controlPanel);
    sizeSelector_->setObjectName(QStringLiteral("sizeSelector"));
    sizeSelector_->setGeometry(153, 32, 16, 22);
    sizeSelector_->setRange(6, 14);
    sizeSelector_->setSingleStep(2);
    sizeSelector_->setValue(10);
    sizeSelector_->setLineEdit(sizeField);
    sizeField->setReadOnly(true);
    setTabOrder(newGameButton_, hintButton);
    setTabOrder(hintButton, sizeField);

    auto *sizeLabel = new QLabel(QStringLiteral("Spielstufe"), controlPanel);
    sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    sizeLabel->move(24, 36);
    sizeLabel->adjustSize();
    clockLabel_ = new QLabel(QStringLiteral("00:00:00"), controlPanel);
    clockLabel_->setObjectName(QStringLiteral("clockLabel"));
    // The clock shows digits and separators only, which no kerning or ligature touches:
    // left unshaped, they spare the bold font's layout tables.
    QFont clockFont = verdana(13, true);
    clockFont.setStyleStrategy(QFont::PreferNoShaping);
    clockLabel_->setFont(clockFont);
    clockLabel_->move(64, 102);
    clockLabel_->adjustSize();
    sizeLabel->setBuddy(sizeField);  // the size field's name for assistive technology

    auto *rulesMemo = new Memo(controlPanel);
    rulesMemo->setObjectName(QStringLiteral("rulesMemo"));
    rulesMemo->setGeometry(8, 128, 177, 313);
    rulesMemo->setAccessibleName(QStringLiteral("Spielregeln"));
    for (QWidget *onPanel : std::initializer_list<QWidget *>{sizeLabel, clockLabel_, rulesMemo})
        paintOnPanel(onPanel);
    QString rules = QString::fromUtf8(compiledText(QStringLiteral(":/rules.txt")));
    if (rules.endsWith(u'\n'))
        rules.chop(1);
    rulesMemo->setPlainText(rules);

    board_ = new BoardView(game_, content);
    board_->setObjectName(QStringLiteral("board"));
    board_->setGeometry(boardBoxLeft, boardBoxTop, boardBoxWidth, boardBoxHeight);
    board_->setAccessibleName(QStringLiteral("Spielfeld"));

    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("clockTimer"));
    clockTimer_->setInterval(200);

    QAction *newGameAction = (new EnterKeyCommand(this))->action();

    connect(newGameButton_, &QPushButton::clicked, this, reporting(this, &GameWindow::startNewGame));
    connect(hintButton, &QPushButton::clicked, this, reporting(this, &GameWindow::showHint));
    connect(newGameAction, &QAction::triggered, this, reporting(this, &GameWindow::startNewGame));
    connect(clockTimer_, &QTimer::timeout, this, reporting(this, &GameWindow::updateClock));
    // A size step writes a new text; a step past a limit writes none and starts no game.
    connect(sizeField, &QLineEdit::textChanged, this, reporting(this, &GameWindow::startNewGame));
    connect(board_, &BoardView::cellPressed, this, reporting(this, &GameWindow::toggleLampAt));
}

// F6 is the desktops' key for the next pane. The board is no tab stop, and a click on it leaves
// the focus where it was: this is the one way onto it. No control takes F6 or, but for the
// board, Escape, so they come here from whichever has the focus, active window or not.
void GameWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier)
        toggleBoardFocus();
    else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && board_->hasFocus())
        leaveBoard();
    else
        QWidget::keyPressEvent(event);
}

void GameWindow::toggleBoardFocus()
{
    if (board_->hasFocus()) {
        leaveBoard();
        return;
    }
    focusBeforeBoard_ = focusWidget();
    board_->setFocus(Qt::ShortcutFocusReason);
    // A reader speaks the cell that takes the focus, Orca 43 after the table's name and size and
    // Orca 48 alone, but never the table's description: the board, its size and state are
    // announced. Said after the cell's focus event, which the board posted as it took the focus:
    // Orca 48 cuts short what it is saying when the focus moves.
    QMetaObject::invokeMethod(this, [this] { announceBoard(); }, Qt::QueuedConnection);
}

void GameWindow::announceBoard()
{
    if (board_->hasFocus() && game_.boardSize >= 1)
        announce(board_, board_->accessibleName() + QStringLiteral(", ") + boardState(isSolved(game_)));
}

void GameWindow::leaveBoard()
{
    QWidget *back = focusBeforeBoard_ ? focusBeforeBoard_.data() : newGameButton_;
    back->setFocus(Qt::ShortcutFocusReason);
}

void GameWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    centreOnScreen(this);
    newGameButton_->setFocus();
    // The first game is loaded before the board is first drawn. An error there is reported
    // once the window stands, like any handler's, and never unwinds through Qt's show.
    // A reader ignores what a window says before it is active: the first game is told then.
    try {
        firstGameNews_ = loadNewGame();
        refreshBoard();
    } catch (...) {
        QTimer::singleShot(0, this, [error = std::current_exception()] {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                showCurrentError();
            }
        });
    }
}

void GameWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !firstGameNews_.isEmpty())
        announce(board_, std::exchange(firstGameNews_, QString()));
    if (event->type() == QEvent::LocaleChange)
        timeFormat_ = DurationFormat::fromLocale(locale());
}

void GameWindow::startNewGame()
{
    firstGameNews_.clear();
    refreshBoard(loadNewGame());
}

// Loads a random puzzle of the selected size and starts the clock; what a reader hears of it.
QString GameWindow::loadNewGame()
{
    game_.boardSize = sizeSelector_->value();
    try {
        loadRandomPuzzle(game_, *random_);
    } catch (...) {
        // No playable board: the clock has nothing to time, the board shows as it is now.
        clockTimer_->stop();
        board_->update();
        throw;
    }
    clock_.start();
    if (!clockTimer_->isActive())
        clockTimer_->start();
    board_->setCurrentCell(Cell{1, 1});
    return QStringLiteral("Neues Spiel, %1 × %1 Felder").arg(game_.boardSize);
}

// A reader who pressed a cell hears what came of it; a press that changed nothing says so, since
// nothing else would be heard.
void GameWindow::toggleLampAt(Cell cell)
{
    const bool changed = toggleLamp(game_, cell.x, cell.y);
    const QString result = cellName(cell, board_->look(cell));
    refreshBoard(changed ? result : result + QStringLiteral(": keine Lampe gesetzt"));
}

void GameWindow::showHint()
{
    const std::optional<Cell> corrected = giveHint(game_, *random_);
    // A hint that changes nothing says so: a reader would otherwise hear nothing at all.
    refreshBoard(QStringLiteral("Hilfe: ")
                 + (corrected ? cellName(*corrected, board_->look(*corrected))
                              : QStringLiteral("nichts zu korrigieren")));
}

void GameWindow::updateClock()
{
    clockLabel_->setText(formatElapsed(clock_.elapsed(), timeFormat_));
    clockLabel_->adjustSize();
}

// The board view repaints what the action changed; see BoardView::refresh.
void GameWindow::refreshBoard(const QString &news)
{
    board_->refresh();
    checkSolved(news);
}

void GameWindow::checkSolved(const QString &news)
{
    const bool solved = game_.boardSize >= 1 && isSolved(game_);
    // A reader drops an announcement that comes right after another: the move that solved the
    // board and the solved board are said as one. Said before the congratulation, whose box may
    // open next.
    QString message = news;
    if (describeBoard(solved))
        message = news.isEmpty() ? QStringLiteral("Spielfeld gelöst") : news + QStringLiteral(". Spielfeld gelöst");
    if (!message.isEmpty())
        announce(board_, message);
    // The message's own event loop may bring us back here; the open message answers for both.
    if (congratulating_ || !solved)
        return;
    if (clockTimer_->isActive()) {
        FlagGuard open(congratulating_);
        showMessage(this, QStringLiteral("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
    }
    clockTimer_->stop();
}

// What assistive technology says of the board: its size, whether it is solved, and the key that
// reaches it. True when the board has just become solved.
bool GameWindow::describeBoard(bool solved)
{
    const QString description = game_.boardSize < 1
        ? QString()
        : boardState(solved) + QStringLiteral(". F6: Spielfeld mit den Pfeiltasten spielen");
    if (board_->accessibleDescription() == description)
        return false;
    board_->setAccessibleDescription(description);
    // A reader speaks neither the description of a table whose cell has the focus nor a change of
    // it: the solved board is announced.
    return solved;
}

QString GameWindow::boardState(bool solved) const
{
    return QStringLiteral("%1 × %1 Felder, %2")
        .arg(game_.boardSize)
        .arg(solved ? QStringLiteral("gelöst") : QStringLiteral("nicht gelöst"));
}

}  // namespace lampiro
