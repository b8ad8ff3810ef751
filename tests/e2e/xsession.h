// A private X server for the end-to-end tests, and the command-line tools that act in it.
#pragma once

#include "desktop.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lampiro::e2e {

// Xvfb on a display number it picks itself, so that nothing touches the developer's desktop.
class XServer : public Desktop {
public:
    // Starts the server with a screen of that size and waits until it accepts clients;
    // isRunning() tells whether it did.
    explicit XServer(QSize screen = {1280, 1024});
    // Stops the server and waits for it to go.
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // True once the server has announced its display and is still alive.
    bool isRunning() const override;
    // The display name, ":N"; empty if the server did not come up.
    QString display() const { return display_; }
    QSize screen() const { return screen_; }
    QString failure() const override { return failure_; }
    QProcessEnvironment environment() const override;

    // Through xdotool, xwininfo, ImageMagick's import and xclip.
    QStringList lampiroWindows() const override;
    QRect clientRect(const QString &window) const override;
    QImage capture(const QString &window) const override;
    bool click(const QString &window, const std::vector<QPoint> &points, int button, int repeat,
               QString *errors) override;
    bool keys(const QString &window, const QStringList &names, int delayMs, QString *errors) override;
    QString clipboardText() const override;

private:
    QProcess process_;
    QTemporaryDir runtimeDir_;  // private to the user, as Qt wants XDG_RUNTIME_DIR
    QString display_;
    QString failure_;
    QSize screen_;
};

// An X window's client area on the screen as xwininfo reports it; empty if it cannot be read.
QRect clientRect(const XServer &server, const QString &window);

// The client size of an X window as xwininfo reports it; (-1, -1) if it cannot be read.
QSize clientSize(const XServer &server, const QString &window);

// The window's contents as the X server holds them (ImageMagick import); null on failure.
QImage captureWindow(const XServer &server, const QString &window);

// Visible top-level windows titled exactly "Lampiro", in xdotool's order.
QStringList lampiroWindows(const XServer &server);

}  // namespace lampiro::e2e
