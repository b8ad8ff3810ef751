// The Windows game under Wine, on the same kind of private X server as the Linux game.
#pragma once

#include "xsession.h"

#include <QMargins>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

namespace lampiro::e2e {

// The builds of the game that the end-to-end cases play: the Linux game on X and as a Wayland
// client, the Windows game under Wine, also on a screen of 192 dpi, where Windows draws at twice
// the pixels (200 %).
enum class Build { Linux, Windows, WindowsAt200, Wayland };

// "Linux", "Windows", "WindowsAt200" or "Wayland", for the names of the cases.
std::string buildName(Build build);

inline bool isWindows(Build build)
{
    return build == Build::Windows || build == Build::WindowsAt200;
}

// Screen pixels to one of the window's own.
inline int pixelRatio(Build build)
{
    return build == Build::WindowsAt200 ? 2 : 1;
}

inline void PrintTo(Build build, std::ostream *out)
{
    *out << buildName(build);
}

// lampiro.exe of a Windows build, started under Wine in a prefix of its own (scripts/wine-run.sh).
// The environment names them, as `make windows-test` does: LAMPIRO_WINDOWS_GAME the program,
// LAMPIRO_WINDOWS_PREFIX the prefix, LAMPIRO_WINDOWS_FRAME the Windows build's window-frame
// reader (windowframe.cpp). A screen of other than 96 dpi has a prefix of its own beside it,
// named with its dpi (wine-display-192), as Wine keeps the dpi in the prefix's registry.
class WindowsGame {
public:
    // Wine's first program in a session also starts its server and services: more than 30 s
    // on a busy machine.
    static constexpr int startMs = 60'000;

    WindowsGame();
    // True when the environment names a program that exists.
    bool available() const;
    QString prefix() const;
    // Plays on a screen of that many dots per inch.
    void useDpi(int dpi) { dpi_ = dpi; }
    // Plays another lampiro.exe than the build's, e.g. an installed one.
    void useProgram(const QString &program) { program_ = program; }
    // Starts the game in `process`, whose environment points at the X server.
    void start(QProcess &process) const;
    // Runs a Windows program (a path, or a name Wine knows) with arguments to its end, on the
    // given X server.
    ToolResult run(const XServer &server, const QStringList &programAndArguments) const;
    // Waits until every program of the prefix has ended, and Wine's server with them.
    void waitForWine() const;
    // Ends Wine's server and every program of the prefix, so that the next case, on an X
    // server of its own, finds none still talking to this one.
    void stopWine() const;
    // The window titled "Lampiro" as Windows itself reports it; nullopt when it cannot be read.
    struct Frame {
        QMargins margins;  // window rectangle less client rectangle
        bool resizable;  // a frame to resize it by, or a maximise box
        // The frame less its invisible border as Windows 10 and later have it: what players
        // there see of it.
        QMargins visible;
    };
    std::optional<Frame> frame(const XServer &server) const;

private:
    void server(const QString &option) const;

    QString program_;
    QString prefix_;
    int dpi_ = 96;
    QString frameReader_;
};

}  // namespace lampiro::e2e
