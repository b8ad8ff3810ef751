// The game window's controls as tests reach them: by object name, from outside the window.
#pragma once

#include "boardview/boardview.h"
#include "controls/updownselector.h"
#include "gamewindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace lampiro::test {

// The window's child of type T named name; a missing one fails the test that asked for it.
template <typename T>
T *windowPart(const GameWindow &window, const char *name)
{
    T *part = window.findChild<T *>(QLatin1String(name));
    if (!part)
        throw std::logic_error(std::string("the window has no ") + name);
    return part;
}

struct WindowParts {
    explicit WindowParts(const GameWindow &window)
        : content(windowPart<QWidget>(window, "content")),
          controlPanel(windowPart<QWidget>(window, "controlPanel")),
          newGameButton(windowPart<QPushButton>(window, "newGameButton")),
          hintButton(windowPart<QPushButton>(window, "hintButton")),
          sizeLabel(windowPart<QLabel>(window, "sizeLabel")),
          sizeField(windowPart<QLineEdit>(window, "sizeField")),
          sizeSelector(windowPart<UpDownSelector>(window, "sizeSelector")),
          clockLabel(windowPart<QLabel>(window, "clockLabel")),
          clockTimer(windowPart<QTimer>(window, "clockTimer")),
          rulesMemo(windowPart<QPlainTextEdit>(window, "rulesMemo")),
          board(windowPart<BoardView>(window, "board"))
    {
    }

    QWidget *content;       // the white window content
    QWidget *controlPanel;  // the grey strip on the left
    QPushButton *newGameButton;
    QPushButton *hintButton;
    QLabel *sizeLabel;
    QLineEdit *sizeField;
    UpDownSelector *sizeSelector;
    QLabel *clockLabel;
    QTimer *clockTimer;
    QPlainTextEdit *rulesMemo;
    BoardView *board;
};

// One tick of timer now, through its timeout signal as when its interval has passed.
inline void tick(QTimer *timer)
{
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

}  // namespace lampiro::test
