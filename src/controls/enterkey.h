// The window's Enter key: one invisible command whose key works in the whole window before
// whatever control has the focus.
#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace lampiro {

// Holds the command (an action never shown) and watches the whole application: when Return
// or Enter (without Shift, Ctrl or Alt) is pressed inside window while no modal dialog is open,
// it triggers the action. The key never reaches the focused control then: a memo gets no new
// line, a button no click. No menu bar is ever shown, so none is made.
class EnterKeyCommand : public QObject {
public:
    explicit EnterKeyCommand(QWidget *window);
    ~EnterKeyCommand() override;

    // The command's action, owned here; connect to its triggered signal.
    QAction *action() const { return action_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QAction *action_;
};

}  // namespace lampiro
