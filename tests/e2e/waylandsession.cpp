// sway headless, started as a normal user, and the Wayland tools behind the end-to-end cases.
#include "waylandsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <functional>

#include <pwd.h>
#include <unistd.h>

namespace lampiro::e2e {
namespace {

// Each wait in the constructor gets this limit afresh: the start of sway, its sockets, its output
// and the input helper. A slow start can therefore take several times 15 seconds in all before it
// is given up.
constexpr int startMs = 15'000;

// Every window of sway's tree, tiled and floating, in the order sway holds them.
void forEachView(const QJsonObject &node, bool floating,
                 const std::function<void(const QJsonObject &, bool)> &visit)
{
    // In sway's tree only windows carry a pid. Outputs, workspaces and split containers have none,
    // so they are walked through but never handed to the visitor.
    if (node.contains(QStringLiteral("pid")))
        visit(node, floating);
    // The flag is passed down unchanged, so a window tiled inside a floating container still
    // counts as floating.
    for (const QJsonValue child : node.value(QStringLiteral("nodes")).toArray())
        forEachView(child.toObject(), floating, visit);
    for (const QJsonValue child : node.value(QStringLiteral("floating_nodes")).toArray())
        forEachView(child.toObject(), true, visit);
}

// A missing key or a value that is no object reads as zeros, giving a 0x0 rectangle for which
// isEmpty() holds. Callers use that to tell that there is nothing there.
QRect rectOf(const QJsonValue &value)
{
    const QJsonObject rect = value.toObject();
    return {rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
            rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt()};
}

}  // namespace

// Brings the session up in a fixed order: folders, configuration, sway, its two sockets, the
// output at its full size, then the input helper. Every step that fails leaves its reason in
// failure_ and returns with socket_ empty, which is what isRunning() looks at, so a caller must
// ask before using the session.
WaylandSession::WaylandSession(const QString &configuration)
{
    if (!compositorRuntime_.isValid() || !clientRuntime_.isValid()) {
        failure_ = QStringLiteral("no runtime folders");
        return;
    }
    QStringList command{QStringLiteral("sway"), QStringLiteral("--config"),
                        compositorRuntime_.filePath(QStringLiteral("config"))};
    // An ordinary user runs sway directly and skips all of this. Only root needs the other account
    // and the change of the folder's owner.
    if (geteuid() == 0) {
        const passwd *user = getpwnam(compositorUser);
        if (!user) {
            failure_ = QStringLiteral("sway does not run as root, and there is no user %1 to run it: make setup makes it")
                           .arg(QLatin1String(compositorUser));
            return;
        }
        // This has to come before sway starts, since sway, running under the other uid, creates
        // its sockets in this folder. Only the folder itself changes hands; the configuration is
        // written later and stays with the user running the tests.
        if (chown(QFile::encodeName(compositorRuntime_.path()).constData(), user->pw_uid, user->pw_gid) != 0) {
            failure_ = QStringLiteral("cannot hand the runtime folder to %1").arg(QLatin1String(compositorUser));
            return;
        }
        // setpriv, not su or runuser: no login, no PAM session, no supplementary groups.
        command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(user->pw_uid),
                              QStringLiteral("--regid=%1").arg(user->pw_gid), QStringLiteral("--clear-groups"),
                              QStringLiteral("--")}
            + command;
    }
    QFile config(compositorRuntime_.filePath(QStringLiteral("config")));
    if (!config.open(QIODevice::WriteOnly)) {
        failure_ = QStringLiteral("cannot write sway's configuration");
        return;
    }
    // The size given here is the one the wait for the output compares with, so the two must stay
    // equal. The caller's text comes after these lines, and a caller that resizes this output
    // would make the start fail.
    config.write(QStringLiteral("output HEADLESS-1 resolution %1x%2 position 0 0\n"
                                "xwayland disable\n")
                     .arg(screenSize.width())
                     .arg(screenSize.height())
                     .toUtf8()
                 + configuration.toUtf8());
    config.close();
    // The file belongs to the user who wrote it, while sway may run under another uid and gid;
    // reading by others is what lets it in then.
    config.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);

    // Built up from nothing, not copied from the system, so that variables of the surrounding
    // desktop do not reach sway. PATH is carried over because sway must still be found through it.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("HOME"), compositorRuntime_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), compositorRuntime_.path());
    // No screen, no input devices, no GPU: the headless backend drawn by the CPU.
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    compositor_.setProcessEnvironment(environment);
    compositor_.setProcessChannelMode(QProcess::MergedChannels);
    // The list is taken by reference, so start() sees it without its first entry. As root the
    // program is setpriv and sway stands among its arguments; otherwise the program is sway and
    // the arguments are --config and the path.
    compositor_.start(command.takeFirst(), command);
    if (!compositor_.waitForStarted(startMs)) {
        failure_ = QStringLiteral("sway did not start: ") + compositor_.errorString();
        return;
    }
    const QDir runtime(compositorRuntime_.path());
    for (const QDeadlineTimer deadline(startMs);
         (socket_.isEmpty() || ipcSocket_.isEmpty()) && !deadline.hasExpired(); QThread::msleep(20)) {
        if (compositor_.state() != QProcess::Running)
            break;
        // Sockets are neither plain files nor folders to QDir; the System filter is what lists
        // them.
        for (const QString &name : runtime.entryList(QDir::System)) {
            // For instance wayland-1 is taken, while wayland-1.lock beside it is not the socket.
            if (name.startsWith(QStringLiteral("wayland-")) && !name.endsWith(QStringLiteral(".lock")))
                socket_ = runtime.filePath(name);
            else if (name.startsWith(QStringLiteral("sway-ipc.")))
                ipcSocket_ = runtime.filePath(name);
        }
    }
    // The IPC socket comes before sway reads its configuration: the output must stand first.
    for (const QDeadlineTimer deadline(startMs); !ipcSocket_.isEmpty() && !deadline.hasExpired(); QThread::msleep(20)) {
        // Until grim can take a picture, screen() returns a null image, whose size never matches,
        // so a failed shot only means another try.
        if (screen().size() == screenSize)
            break;
    }
    if (socket_.isEmpty() || ipcSocket_.isEmpty() || screen().size() != screenSize) {
        failure_ = QStringLiteral("sway did not come up: ") + QString::fromLocal8Bit(log());
        // Sway may well be running still. Clearing the path makes isRunning() answer false, and
        // the destructor stops the process all the same.
        socket_.clear();
        return;
    }
    // The local variable of the same name is sway's own environment; this-> picks the method that
    // builds the one for clients. It needs both socket paths, so it cannot be called earlier.
    heldInput_.setProcessEnvironment(this->environment());
    heldInput_.start(QStringLiteral(LAMPIRO_WAYLAND_INPUT), {QStringLiteral("hold")});
    // The helper keeps running for the whole session. Its first line must begin with "held" before
    // the constructor returns; silence, an early exit or another answer counts as failure.
    if (!heldInput_.waitForReadyRead(startMs) || !heldInput_.readLine().startsWith("held")) {
        failure_ = QStringLiteral("the input devices were not made: ")
            + QString::fromLocal8Bit(heldInput_.readAllStandardError());
        socket_.clear();
    }
}

WaylandSession::~WaylandSession()
{
    // The helper goes before the compositor it is connected to. The end of its input is the
    // request to finish, and it is killed only if it has not done so within 3 seconds.
    if (heldInput_.state() != QProcess::NotRunning) {
        heldInput_.closeWriteChannel();
        if (!heldInput_.waitForFinished(3'000))
            heldInput_.kill();
    }
    if (compositor_.state() == QProcess::NotRunning)
        return;
    // setpriv becomes sway: the signal reaches sway itself.
    compositor_.terminate();
    // Sway has 5 seconds to end by itself after the signal; the second wait collects the process
    // once it has been killed.
    if (!compositor_.waitForFinished(5'000)) {
        compositor_.kill();
        compositor_.waitForFinished(5'000);
    }
}

bool WaylandSession::isRunning() const
{
    return !socket_.isEmpty() && compositor_.state() == QProcess::Running;
}

QProcessEnvironment WaylandSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This is a full path, which libwayland uses as it stands. That is why XDG_RUNTIME_DIR can
    // name a different folder, the clients' own, and need not be the one sway was given.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    environment.insert(QStringLiteral("SWAYSOCK"), ipcSocket_);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), clientRuntime_.path());
    environment.insert(QStringLiteral("LAMPIRO_WAYLAND_EXTENT"),
                       QStringLiteral("%1x%2").arg(screenSize.width()).arg(screenSize.height()));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    pinScalingAndLocale(environment);
    return environment;
}

QByteArray WaylandSession::log() const
{
    // Reading empties the buffer, hence the cast in a const method: each call returns only what
    // sway has written since the last one.
    return const_cast<QProcess &>(compositor_).readAll();
}

bool WaylandSession::command(const QString &text) const
{
    const ToolResult result = run(QStringLiteral("swaymsg"), {text});
    return result.finished && result.exitCode == 0;
}

QStringList WaylandSession::lampiroWindows() const
{
    return windowsTitledLampiro(true);
}

// Returns sway's node ids as decimal text, the form in which the other methods take a window. The
// title must be exactly "Lampiro". If swaymsg fails, its output parses to an empty object and the
// list is empty.
QStringList WaylandSession::windowsTitledLampiro(bool visibleOnly) const
{
    const ToolResult tree = run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    QStringList windows;
    forEachView(QJsonDocument::fromJson(tree.output).object(), false, [&](const QJsonObject &view, bool) {
        if (view.value(QStringLiteral("name")).toString() == QStringLiteral("Lampiro")
            && (view.value(QStringLiteral("visible")).toBool() || !visibleOnly))
            windows << QString::number(view.value(QStringLiteral("id")).toInteger());
    });
    return windows;
}

WaylandSession::Placement WaylandSession::placement(const QString &window) const
{
    const ToolResult tree = run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    // An unknown window leaves this as it was constructed, so the result alone does not report an
    // error.
    Placement found;
    forEachView(QJsonDocument::fromJson(tree.output).object(), false, [&](const QJsonObject &view, bool floating) {
        if (QString::number(view.value(QStringLiteral("id")).toInteger()) != window)
            return;
        found.container = rectOf(view.value(QStringLiteral("rect")));
        found.titleBar = rectOf(view.value(QStringLiteral("deco_rect")));
        found.floating = floating;
    });
    return found;
}

QRect WaylandSession::clientRect(const QString &window) const
{
    const ToolResult tree = run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    QRect client;
    forEachView(QJsonDocument::fromJson(tree.output).object(), false, [&](const QJsonObject &view, bool) {
        // window_rect is relative to the container, so it is shifted by the container's corner.
        // With rect at 100,50 and window_rect at 2,25 of 600x400, the result is 102,75 of 600x400
        // on the screen.
        if (QString::number(view.value(QStringLiteral("id")).toInteger()) == window)
            client = rectOf(view.value(QStringLiteral("window_rect")))
                         .translated(rectOf(view.value(QStringLiteral("rect"))).topLeft());
    });
    return client;
}

QImage WaylandSession::screen() const
{
    // The final "-" sends the picture to standard output, so no file is left to clean up.
    const ToolResult shot = run(QStringLiteral("grim"), {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")});
    if (!shot.finished || shot.exitCode != 0)
        return {};
    return QImage::fromData(shot.output, "PPM").convertToFormat(QImage::Format_RGB32);
}

// A null image means no such window, a failed shot or a window that moved meanwhile; the caller
// cannot tell these apart.
QImage WaylandSession::capture(const QString &window) const
{
    const QRect client = clientRect(window);
    if (client.isEmpty())
        return {};
    const ToolResult shot = run(QStringLiteral("grim"),
                                {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-g"),
                                 QStringLiteral("%1,%2 %3x%4").arg(client.x()).arg(client.y()).arg(client.width()).arg(client.height()),
                                 QStringLiteral("-")});
    // sway may move the window between the two questions: a shot of where it no longer is
    // would read as a board in another place.
    if (!shot.finished || shot.exitCode != 0 || clientRect(window) != client)
        return {};
    return QImage::fromData(shot.output, "PPM").convertToFormat(QImage::Format_RGB32);
}

bool WaylandSession::inputTool(const QStringList &steps, QString *errors) const
{
    const ToolResult result = run(QStringLiteral(LAMPIRO_WAYLAND_INPUT), steps, 30'000);
    if (result.finished && result.exitCode == 0)
        return true;
    if (errors)
        *errors = QStringLiteral("wayland_input ") + steps.join(u' ') + QStringLiteral(": ")
            + QString::fromLocal8Bit(result.errors);
    return false;
}

// Points are relative to the window's contents: with the contents at 102,75, point 10,20 becomes
// "move 112 95". The position is read once and all steps go to the tool in one run, so the window
// must stay where it is until the last click.
bool WaylandSession::click(const QString &window, const std::vector<QPoint> &points, int button,
                           int repeat, QString *errors)
{
    const QRect client = clientRect(window);
    if (client.isEmpty()) {
        if (errors)
            *errors = QStringLiteral("no window ") + window;
        return false;
    }
    QStringList steps;
    for (const QPoint &point : points) {
        const QPoint at = client.topLeft() + point;
        steps << QStringLiteral("move") << QString::number(at.x()) << QString::number(at.y());
        // X's buttons 4 and 5 are the wheel's notches.
        if (button == 4 || button == 5) {
            // Each notch is a step of its own: button 5 with a repeat of 3 gives "wheel 1" three
            // times, and button 4 gives -1 instead.
            for (int notch = 0; notch < repeat; ++notch)
                steps << QStringLiteral("wheel") << QString::number(button == 4 ? -1 : 1);
        } else {
            steps << QStringLiteral("click") << QString::number(button) << QString::number(repeat);
        }
    }
    // sway draws the pointer into the pixels that grim reads (X leaves it out): off to the corner
    // with it, away from the window.
    steps << QStringLiteral("move") << QString::number(screenSize.width() - 1) << QString::number(screenSize.height() - 1);
    return inputTool(steps, errors);
}

bool WaylandSession::keys(const QString &window, const QStringList &names, int delayMs, QString *errors)
{
    // Key steps name no window and go to whichever has the focus, so the focus must be set first,
    // and a refusal stops before anything is typed.
    if (!command(QStringLiteral("[con_id=%1] focus").arg(window))) {
        if (errors)
            *errors = QStringLiteral("sway would not focus ") + window;
        return false;
    }
    QStringList steps;
    for (const QString &name : names) {
        // Pauses stand only between keys: a and b with a delay of 50 become "key a sleep 50 key
        // b".
        if (!steps.isEmpty())
            steps << QStringLiteral("sleep") << QString::number(delayMs);
        steps << QStringLiteral("key") << name;
    }
    return inputTool(steps, errors);
}

QString WaylandSession::activationToken() const
{
    // The line end is trimmed off, since a token has to be handed on exactly. A tool that prints
    // nothing yields an empty string.
    return QString::fromUtf8(run(QStringLiteral(LAMPIRO_WAYLAND_INPUT), {QStringLiteral("token")}).output.trimmed());
}

bool WaylandSession::isFocused(const QString &window) const
{
    const ToolResult tree = run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    bool focused = false;
    forEachView(QJsonDocument::fromJson(tree.output).object(), false, [&](const QJsonObject &view, bool) {
        // Focus counts only while the window is also visible; a window missing from the tree is
        // reported as not focused.
        if (QString::number(view.value(QStringLiteral("id")).toInteger()) == window)
            focused = view.value(QStringLiteral("focused")).toBool() && view.value(QStringLiteral("visible")).toBool();
    });
    return focused;
}

QString WaylandSession::clipboardText() const
{
    // Without this option wl-paste may add a line end of its own, which could not be told from one
    // in the copied text.
    return QString::fromUtf8(run(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")}).output);
}

}  // namespace lampiro::e2e
