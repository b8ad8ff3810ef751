// Presses the mouse on a widget a number of times, one press per turn of the event loop.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

class QWidget;

namespace lampiro {

// Each turn sends a press and a release of the left or (every third) right button at
// where(i) on target, the way the window system would; after count of them closes
// target's window, which ends a program that quits on its last window closing.
class Clicker : public QObject {
public:
    Clicker(QWidget *target, int count, std::function<QPoint(int)> where);

    // Starts clicking.
    void start();

private:
    void clickOnce();

    QWidget *target_;
    int count_;
    int done_ = 0;
    std::function<QPoint(int)> where_;
    QTimer timer_;
};

}  // namespace lampiro
