// What the end-to-end cases need of a display, X or Wayland alike: the game's windows, their
// pixels, a pointer and a keyboard, and the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace lampiro::e2e {

// What a finished (or abandoned) tool run left behind.
struct ToolResult {
    bool finished = false;  // false: did not start, or was killed at its timeout
    int exitCode = -1;
    QByteArray output;      // standard output only
    QByteArray errors;      // standard error
};

// Runs a program with the given environment to its end, killing it after timeoutMs.
ToolResult runTool(const QProcessEnvironment &environment, const QString &program,
                   const QStringList &arguments, int timeoutMs = 10'000);

// Pins the game's scaling, font resolution and locale, which the cases' pixel positions and
// texts assume.
void pinScalingAndLocale(QProcessEnvironment &environment);

class Desktop {
public:
    virtual ~Desktop() = default;

    // True once the display takes clients.
    virtual bool isRunning() const = 0;
    // Why it does not; empty when it does.
    virtual QString failure() const = 0;
    // The caller's environment pointed at this display, with scaling and locale pinned.
    virtual QProcessEnvironment environment() const = 0;
    // Runs a tool against this display to its end.
    ToolResult run(const QString &program, const QStringList &arguments, int timeoutMs = 10'000) const
    {
        return runTool(environment(), program, arguments, timeoutMs);
    }

    // The visible windows titled exactly "Lampiro", oldest first.
    virtual QStringList lampiroWindows() const = 0;
    // The window's client area on the screen; empty if it cannot be read.
    virtual QRect clientRect(const QString &window) const = 0;
    // The client area's pixels; null on failure.
    virtual QImage capture(const QString &window) const = 0;
    // Presses X's pointer button number (1 to 3, 4 and 5 the wheel up and down, 8 and 9 the
    // side buttons) `repeat` times, 60 ms apart, at each point of the window's client area in
    // turn. False when the tool failed; `errors` then says why.
    virtual bool click(const QString &window, const std::vector<QPoint> &points, int button,
                       int repeat, QString *errors) = 0;
    // Gives the window the keyboard and types the keys (xdotool's names, "ctrl+v"), `delayMs`
    // apart.
    virtual bool keys(const QString &window, const QStringList &names, int delayMs,
                      QString *errors) = 0;
    // What the clipboard holds as text; empty when nobody owns it.
    virtual QString clipboardText() const = 0;
};

}  // namespace lampiro::e2e
