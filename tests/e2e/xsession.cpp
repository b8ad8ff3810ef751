// Xvfb start-up and the X tools (xdotool, xwininfo, import) behind the end-to-end tests.
#include "xsession.h"

#include <QRegularExpression>

namespace lampiro::e2e {

// Starts a private Xvfb and acts in it through one command-line tool per task. The constructor
// sets display_ only after the server has announced its number and otherwise leaves the reason in
// failure_, so callers check isRunning() before anything else. environment() then points clients
// at that display. The member functions for windows, rectangles and pixels pass on to the free
// functions, which run a tool and parse its output, while click() and keys() share xdotool() for
// running and error text.
XServer::XServer(QSize screen)
    : screen_(screen)
{
    // -displayfd 1: the server picks a free display and writes its number to our pipe once it
    // accepts connections, so there is neither a guessed number nor a start-up race.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-noreset")});
    if (!process_.waitForStarted(10'000)) {
        failure_ = QStringLiteral("Xvfb did not start: ") + process_.errorString();
        return;
    }
    QByteArray announced;
    // The number may come in pieces, so reading goes on until the line end; it also stops when the
    // server dies or stays silent for 15 s. "99\n" becomes display ":99", and no output at all
    // fails in toInt() below.
    while (!announced.contains('\n') && process_.state() == QProcess::Running
           && process_.waitForReadyRead(15'000))
        announced += process_.readAllStandardOutput();
    bool ok = false;
    const int number = announced.trimmed().toInt(&ok);
    if (!ok) {
        failure_ = QStringLiteral("Xvfb announced no display: ")
            + QString::fromLocal8Bit(process_.readAllStandardError());
        return;
    }
    display_ = QStringLiteral(":%1").arg(number);
}

XServer::~XServer()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // The polite signal lets Xvfb remove its lock file and socket; kill() is for a server that has
    // not gone after 5 s.
    process_.terminate();
    if (!process_.waitForFinished(5'000)) {
        process_.kill();
        process_.waitForFinished(5'000);
    }
}

bool XServer::isRunning() const
{
    // display_ keeps its value when the server dies later, so the process state is needed as well.
    return !display_.isEmpty() && process_.state() == QProcess::Running;
}

QProcessEnvironment XServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    // Both would come from the developer's own session: a Wayland socket that clients might prefer
    // to X, and a cookie file for another display.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    pinScalingAndLocale(environment);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    return environment;
}

QRect clientRect(const XServer &server, const QString &window)
{
    const ToolResult info =
        server.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const QString text = QString::fromLocal8Bit(info.output);
    int values[4] = {};
    // In the order of QRect's x, y, width and height, which the return below relies on.
    const char *labels[] = {"Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
        // The label must open a line of its own, and the sign is allowed because a window may
        // start left of or above the screen.
        const auto match = QRegularExpression(QStringLiteral("\\n\\s*%1:\\s*(-?\\d+)").arg(QLatin1String(labels[i])))
                               .match(text);
        if (!info.finished || info.exitCode != 0 || !match.hasMatch())
            return {};
        values[i] = match.captured(1).toInt();
    }
    return {values[0], values[1], values[2], values[3]};
}

QSize clientSize(const XServer &server, const QString &window)
{
    const QRect client = clientRect(server, window);
    // The empty rectangle of a failed read is not valid, which turns it into (-1, -1).
    return client.isValid() ? client.size() : QSize(-1, -1);
}

QImage captureWindow(const XServer &server, const QString &window)
{
    // 8-bit PPM: no compression to wait for, and Qt reads it without a plug-in.
    const ToolResult shot = server.run(
        QStringLiteral("import"),
        {QStringLiteral("-silent"), QStringLiteral("-window"), window, QStringLiteral("-depth"),
         QStringLiteral("8"), QStringLiteral("ppm:-")});
    if (!shot.finished || shot.exitCode != 0)
        return {};
    // One pixel format for every capture; data that is no PPM stays a null image.
    return QImage::fromData(shot.output, "PPM").convertToFormat(QImage::Format_RGB32);
}

QStringList lampiroWindows(const XServer &server)
{
    const ToolResult found = server.run(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
         QStringLiteral("^Lampiro$")});
    // The exit code is not consulted: xdotool also fails when no window matches, and its empty
    // output then gives an empty list.
    return QString::fromLocal8Bit(found.output).split(u'\n', Qt::SkipEmptyParts);
}

QStringList XServer::lampiroWindows() const
{
    // The qualifier is needed, as the plain name would find this member and hide the free
    // function.
    return e2e::lampiroWindows(*this);
}

QRect XServer::clientRect(const QString &window) const
{
    return e2e::clientRect(*this, window);
}

QImage XServer::capture(const QString &window) const
{
    return captureWindow(*this, window);
}

namespace {

bool xdotool(const XServer &server, const QStringList &arguments, QString *errors)
{
    const ToolResult result = server.run(QStringLiteral("xdotool"), arguments);
    if (result.finished && result.exitCode == 0)
        return true;
    if (errors)
        *errors = QStringLiteral("xdotool ") + arguments.join(u' ') + QStringLiteral(": ")
            + QString::fromLocal8Bit(result.errors);
    return false;
}

}  // namespace

bool XServer::click(const QString &window, const std::vector<QPoint> &points, int button,
                    int repeat, QString *errors)
{
    QStringList arguments;
    for (const QPoint &point : points) {
        // The points become one chained command, so a single xdotool run does all the clicks in
        // order. The point (10, 20) with button 1 and repeat 2 adds "mousemove --window W 10 20
        // click --repeat 2 --delay 60 1".
        arguments << QStringLiteral("mousemove") << QStringLiteral("--window") << window
                  << QString::number(point.x()) << QString::number(point.y())
                  << QStringLiteral("click") << QStringLiteral("--repeat")
                  << QString::number(repeat) << QStringLiteral("--delay")
                  << QStringLiteral("60") << QString::number(button);
    }
    return xdotool(*this, arguments, errors);
}

bool XServer::keys(const QString &window, const QStringList &names, int delayMs, QString *errors)
{
    // The key command names no window and types into whichever has the focus. So the focus is set
    // and awaited first, and nothing is typed when that fails.
    return xdotool(*this, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, errors)
        && xdotool(*this, QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + names,
                   errors);
}

QString XServer::clipboardText() const
{
    return QString::fromUtf8(run(QStringLiteral("xclip"),
                                 {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")})
                                 .output);
}

}  // namespace lampiro::e2e
