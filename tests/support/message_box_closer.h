// Closes every message box the game opens, as a player would with its OK button, once the box's
// own event loop runs, and notes what each one showed.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

namespace lampiro::test {

// What a message box showed, read while it was open.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool probe = false;  // the closer's probe, asked while the box was open
    bool okHasIcon = false;
    QRect frame;   // where the box stood, frame included,
    QRect screen;  // on this screen
};

class MessageBoxCloser final : public QObject {
public:
    // probe, when given, is asked while each box is open (e.g. whether the clock runs).
    explicit MessageBoxCloser(std::function<bool()> probe = {});
    ~MessageBoxCloser() override;

    int count = 0;
    SeenBox last;
    // Boxes without an icon are the congratulation; every other box is an error here.
    int congratulations = 0;
    int errors = 0;
    // Congratulations whose probe answered false.
    int congratulationsProbeFalse = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> probe_;
};

}  // namespace lampiro::test
