// The game's window.
#include "ulampiro.h"

#include "boardview/boardlayout.h"
#include "boardview/boardview.h"
#include "logic/catalogue.h"
#include "logic/hint.h"
#include "logic/lighting.h"
#include "logic/solved.h"
#include "resources/compiledpictures.h"
#include "resources/compiledtext.h"
#include "controls/enterkey.h"
#include "controls/memo.h"
#include "controls/messages.h"
#include "controls/paintbox.h"
#include "controls/placement.h"
#include "application/timeformat.h"
#include "controls/updownselector.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <exception>
#include <string_view>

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

// The current local time of day as a fraction of a day.
double timeOfDay()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 86'400'000.0;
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
auto reporting(Tflampiro *window, void (Tflampiro::*handler)())
{
    return [window, handler] {
        try {
            (window->*handler)();
        } catch (...) {
            showCurrentError();
        }
    };
}

}  // namespace

Tflampiro::Tflampiro(QWidget *parent) : QWidget(parent)
{
    timeFormat_ = LongTimeFormat::fromLocale(locale());
    createControls();
    board_ = std::make_unique<BoardView>(pb1);
    FormCreate();
}

Tflampiro::~Tflampiro()
{
    FormDestroy();
}

void Tflampiro::createControls()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(904, 689);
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

    P9 = new QWidget(this);
    P9->setGeometry(0, 0, 904, 689);
    paintBackground(P9, Qt::white);
    P3 = new QWidget(P9);
    P3->setGeometry(0, 0, 904, 689);
    paintBackground(P3, Qt::white);
    P10 = new QWidget(P3);
    P10->setGeometry(0, 0, 193, 689);
    paintBackground(P10, panelColor);

    // Created in tab order: "Neues Spiel", "Hilfe geben", the size edit.
    D2 = new QPushButton(QStringLiteral("Neues Spiel"), P10);
    D2->setGeometry(40, 68, 113, 25);
    D2->setAutoDefault(false);
    D1 = new QPushButton(QStringLiteral("Hilfe geben"), P10);
    D1->setGeometry(40, 452, 113, 25);
    D1->setAutoDefault(false);
    Edit1 = new QLineEdit(P10);
    Edit1->setGeometry(104, 32, 49, 22);
    Edit1->setReadOnly(true);
    UpDown1 = new UpDownSelector(P10);
    UpDown1->setGeometry(153, 32, 16, 22);
    UpDown1->setRange(6, 14);
    UpDown1->setIncrement(2);
    UpDown1->setPosition(10);
    UpDown1->setAssociate(Edit1);
    setTabOrder(D2, D1);
    setTabOrder(D1, Edit1);

    L1 = new QLabel(QStringLiteral("Spielstufe"), P10);
    L1->move(24, 36);
    L1->adjustSize();
    L7 = new QLabel(QStringLiteral("00:00:00"), P10);
    // The clock shows digits and separators only, which no kerning or ligature touches:
    // left unshaped, they spare the bold font's layout tables.
    QFont clockFont = verdana(13, true);
    clockFont.setStyleStrategy(QFont::PreferNoShaping);
    L7->setFont(clockFont);
    L7->move(64, 102);
    L7->adjustSize();
    L1->setBuddy(Edit1);  // the size field's name for assistive technology

    M1 = new Memo(P10);
    M1->setGeometry(8, 128, 177, 313);
    M1->setAccessibleName(QStringLiteral("Spielregeln"));
    for (QWidget *onPanel : std::initializer_list<QWidget *>{L1, L7, M1})
        paintOnPanel(onPanel);
    QString rules = QString::fromUtf8(compiledText(QStringLiteral(":/rules.txt")));
    if (rules.endsWith(u'\n'))
        rules.chop(1);
    M1->setPlainText(rules);

    pb1 = new PaintBox(P3);
    pb1->setGeometry(boardBoxLeft, boardBoxTop, boardBoxWidth, boardBoxHeight);
    pb1->onPaint = [this](QPainter &painter, const QRegion &area) { drawBoard(painter, area); };
    pb1->onMouseDown = [this](int x, int y) { pb1MouseDown(x, y); };
    pb1->setAccessibleName(QStringLiteral("Spielfeld"));

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);

    MM1 = new EnterKeyCommand(this);
    M12 = MM1->item();

    ListBox1 = catalogueLinesFromText(compiledText(QStringLiteral(":/catalogue.txt")));

    connect(D2, &QPushButton::clicked, this, reporting(this, &Tflampiro::D2Click));
    connect(D1, &QPushButton::clicked, this, reporting(this, &Tflampiro::D1Click));
    connect(M12, &QAction::triggered, this, reporting(this, &Tflampiro::D2Click));
    connect(Timer1, &QTimer::timeout, this, reporting(this, &Tflampiro::Timer1Timer));
    // A size step writes a new text; a step past a limit writes none and starts no game.
    connect(Edit1, &QLineEdit::textChanged, this, reporting(this, &Tflampiro::D2Click));
}

void Tflampiro::FormCreate()
{
    setWindowTitle(QStringLiteral("Lampiro"));
    game_.LastPuzzleNo = -1;
    standardRandom_.seed(utcMillisecondsOfDay());
    LoadCatalogue(game_, ListBox1);
    game_.Busy = false;
}

void Tflampiro::FormActivate()
{
    D2Click();
}

void Tflampiro::FormDestroy()
{
    game_.Catalogue.clear();
    game_.Catalogue.shrink_to_fit();
}

void Tflampiro::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    centreOnScreen(this);
    D2->setFocus();
    // The first game is loaded before the board is first drawn. An error there is reported
    // once the window stands, like any handler's, and never unwinds through Qt's show.
    try {
        FormActivate();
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

void Tflampiro::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        timeFormat_ = LongTimeFormat::fromLocale(locale());
}

void Tflampiro::D2Click()
{
    if (game_.Busy)
        return;
    {
        FlagGuard busy(game_.Busy);
        game_.BoardSize = UpDown1->position();
        try {
            LoadRandomPuzzle(game_, *random_);
        } catch (...) {
            // No playable board: the clock has nothing to time, the board shows as it is now.
            Timer1->stop();
            game_.StartTime = 0;
            pb1->update();
            throw;
        }
    }
    game_.StartTime = timeOfDay();
    clock_.start();
    if (!Timer1->isActive())
        Timer1->start();
    pb1Paint();
}

void Tflampiro::pb1MouseDown(int x, int y)
{
    // The CellSize of the last drawing, which is what the player sees.
    const BoxPoint origin = boardOrigin(pb1->width(), pb1->height(), game_.BoardSize, game_.CellSize);
    if (const auto cell = cellAtPoint(origin, game_.BoardSize, game_.CellSize, x, y))
        ToggleLamp(game_, cell->x, cell->y);
    RecomputeLight(game_);
    pb1Paint();
}

void Tflampiro::D1Click()
{
    GiveHint(game_, *random_);
    pb1Paint();
}

void Tflampiro::Timer1Timer()
{
    L7->setText(formatElapsed(clock_.elapsed(), timeFormat_));
    L7->adjustSize();
}

// The board view has pb1 repaint what the action changed; see BoardView::show.
void Tflampiro::pb1Paint()
{
    board_->show(game_);
    checkSolved();
}

void Tflampiro::drawBoard(QPainter &painter, const QRegion &asked)
{
    board_->paint(painter, asked, game_);
}

QImage Tflampiro::boardImage() const
{
    return board_->composed(game_);
}

const QImage &Tflampiro::I1() const
{
    return board_->loadedPictures(devicePixelRatioF() > 1.0 ? 2 : 1).lamp;
}

const QImage &Tflampiro::I2() const
{
    return board_->loadedPictures(devicePixelRatioF() > 1.0 ? 2 : 1).tile;
}

void Tflampiro::checkSolved()
{
    const bool solved = game_.BoardSize >= 1 && IsSolved(game_);
    describeBoard(solved);
    // The message's own event loop may bring us back here; the open message answers for both.
    if (congratulating_ || !solved)
        return;
    if (Timer1->isActive()) {
        FlagGuard open(congratulating_);
        showMessage(this, QStringLiteral("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
    }
    game_.StartTime = 0;
    Timer1->stop();
}

// What assistive technology says of the board: its size and whether it is solved.
void Tflampiro::describeBoard(bool solved)
{
    const QString description = game_.BoardSize < 1
        ? QString()
        : QStringLiteral("%1 × %1 Felder, %2")
              .arg(game_.BoardSize)
              .arg(solved ? QStringLiteral("gelöst") : QStringLiteral("nicht gelöst"));
    if (pb1->accessibleDescription() != description)
        pb1->setAccessibleDescription(description);
}

}  // namespace lampiro
