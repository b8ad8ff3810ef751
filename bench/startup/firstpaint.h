// Acts once a widget has been painted on a window the screen shows.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace lampiro {

// Watches target; once its first paint event while its window is exposed has run to the end
// (the backing store flushed with it), runs then from the event loop.
class WhenFirstShown : public QObject {
public:
    WhenFirstShown(QWidget *target, std::function<void()> then);

    // Paints seen before the window was exposed: drawn into the backing store, never shown.
    int hiddenPaints() const { return hiddenPaints_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *target_;
    std::function<void()> then_;
    bool done_ = false;
    int hiddenPaints_ = 0;
};

// Quits the application's event loop; the usual thing to do once the window is shown.
void quitApplication();

}  // namespace lampiro
