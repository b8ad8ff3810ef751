// A private X server for the end-to-end tests, and the command-line tools that act in it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lampiro::e2e {

// What a finished (or abandoned) tool run left behind.
struct ToolResult {
    bool finished = false;  // false: did not start, or was killed at its timeout
    int exitCode = -1;
    QByteArray output;      // standard output only
    QByteArray errors;      // standard error
};

// Xvfb on a display number it picks itself, so that nothing touches the developer's desktop.
class XServer {
public:
    // Starts the server with a screen of that size and waits until it accepts clients;
    // isRunning() tells whether it did.
    explicit XServer(QSize screen = {1280, 1024});
    // Stops the server and waits for it to go.
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // True once the server has announced its display and is still alive.
    bool isRunning() const;
    // The display name, ":N"; empty if the server did not come up.
    QString display() const { return display_; }
    QSize screen() const { return screen_; }
    // Why the server did not come up; empty when it did.
    QString failure() const { return failure_; }
    // The caller's environment pointed at this server, with scaling and locale pinned.
    QProcessEnvironment environment() const;
    // Runs a tool against this display to its end, killing it after timeoutMs.
    ToolResult run(const QString &program, const QStringList &arguments,
                   int timeoutMs = 10'000) const;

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
