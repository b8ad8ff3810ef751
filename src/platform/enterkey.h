// The Enter key as a window-wide command that comes before whatever control has the focus.
#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace lampiro {

// Watches the whole application and triggers command when Return or Enter (without Shift,
// Ctrl or Alt) is pressed inside window while no modal dialog is open. The key never reaches
// the focused control then: a memo gets no new line, a button no click.
class EnterKeyCommand : public QObject {
public:
    EnterKeyCommand(QWidget *window, QAction *command);
    ~EnterKeyCommand() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QAction *command_;
};

}  // namespace lampiro
