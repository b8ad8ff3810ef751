// A private headless sway for the end-to-end cases on Wayland, and the tools that act in it:
// our own wayland_input for the pointer and keys, grim for pixels, swaymsg for the windows.
#pragma once

#include "desktop.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace lampiro::e2e {

// sway refuses to run as root: under root it runs as the system user that `make setup` makes
// for it, with a runtime folder of its own; its clients, root's, reach it by the socket's path.
inline constexpr char compositorUser[] = "lampiro-compositor";

class WaylandSession : public Desktop {
public:
    // The output's size, as the X cases' screen.
    static constexpr QSize screenSize{1280, 1024};

    // Starts sway headless with one output and waits for it and the held input devices;
    // `configuration` adds lines to sway's.
    explicit WaylandSession(const QString &configuration = {});
    ~WaylandSession() override;
    WaylandSession(const WaylandSession &) = delete;
    WaylandSession &operator=(const WaylandSession &) = delete;

    bool isRunning() const override;
    QString failure() const override { return failure_; }
    QProcessEnvironment environment() const override;

    QStringList lampiroWindows() const override;
    QRect clientRect(const QString &window) const override;
    QImage capture(const QString &window) const override;
    bool click(const QString &window, const std::vector<QPoint> &points, int button, int repeat,
               QString *errors) override;
    bool keys(const QString &window, const QStringList &names, int delayMs, QString *errors) override;
    QString clipboardText() const override;

    // A window as sway holds it: its container (the window and sway's border), the title bar
    // sway draws above a floating one, and whether it floats; empty rectangles when there is no
    // such window.
    struct Placement {
        QRect container;
        QRect titleBar;
        bool floating = false;
    };
    Placement placement(const QString &window) const;
    // The windows titled "Lampiro", out of sight on another workspace too unless `visibleOnly`.
    QStringList windowsTitledLampiro(bool visibleOnly) const;
    // A token for a program about to start, as a launcher asks sway for it when clicked in its
    // window; empty on failure.
    QString activationToken() const;
    // Whether the window shows and has sway's focus.
    bool isFocused(const QString &window) const;
    // Runs a sway command (swaymsg); false when sway refused it.
    bool command(const QString &text) const;
    // The whole output's pixels.
    QImage screen() const;
    // The compositor's own output so far, for a failure's report.
    QByteArray log() const;

private:
    bool inputTool(const QStringList &steps, QString *errors) const;

    QTemporaryDir compositorRuntime_;  // sway's XDG_RUNTIME_DIR, its sockets and config
    QTemporaryDir clientRuntime_;      // the clients'
    QProcess compositor_;
    QProcess heldInput_;               // wayland_input hold
    QString socket_;                   // WAYLAND_DISPLAY, a full path
    QString ipcSocket_;                // SWAYSOCK
    QString failure_;
};

}  // namespace lampiro::e2e
