// Starting and stopping the Windows game under Wine for the end-to-end cases.
#include "wine.h"

#include <QFileInfo>
#include <QProcessEnvironment>

namespace lampiro::e2e {

// Runs Windows programs in a Wine prefix picked by dpi, and reads back how Windows frames the
// game's window. The constructor takes the paths from the environment, start() hands the game to
// the caller's process, and run() blocks until a program ends. They all take the prefix from
// prefix(), so useDpi() has to come before start() for waitForWine(), stopWine() and frame() to
// reach the same one.
std::string buildName(Build build)
{
    switch (build) {
    case Build::Linux: return "Linux";
    case Build::Windows: return "Windows";
    case Build::WindowsAt200: return "WindowsAt200";
    case Build::Wayland: return "Wayland";
    }
    return {};
}

WindowsGame::WindowsGame()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    program_ = environment.value(QStringLiteral("LAMPIRO_WINDOWS_GAME"));
    prefix_ = environment.value(QStringLiteral("LAMPIRO_WINDOWS_PREFIX"));
    frameReader_ = environment.value(QStringLiteral("LAMPIRO_WINDOWS_FRAME"));
}

bool WindowsGame::available() const
{
    // The frame reader is left out here: without it the game still plays, and frame() gives
    // nullopt.
    return !prefix_.isEmpty() && QFileInfo(program_).isFile();
}

QString WindowsGame::prefix() const
{
    return dpi_ == 96 ? prefix_ : QStringLiteral("%1-%2").arg(prefix_).arg(dpi_);
}

// A prefix that wine-run.sh makes is made for the dpi.
void WindowsGame::start(QProcess &process) const
{
    process.start(QStringLiteral(LAMPIRO_WINE_RUN), {QStringLiteral("--display"), QStringLiteral("--dpi"),
                                                     QString::number(dpi_), QStringLiteral(LAMPIRO_WINE), prefix(),
                                                     program_});
}

ToolResult WindowsGame::run(const XServer &server, const QStringList &programAndArguments) const
{
    return server.run(QStringLiteral(LAMPIRO_WINE_RUN),
                      QStringList{QStringLiteral("--display"), QStringLiteral("--dpi"), QString::number(dpi_),
                                  QStringLiteral(LAMPIRO_WINE), prefix()}
                          + programAndArguments,
                      startMs * 4);
}

void WindowsGame::server(const QString &option) const
{
    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // wineserver acts on the server of the prefix named here, so other prefixes keep running.
    environment.insert(QStringLiteral("WINEPREFIX"), prefix());
    server.setProcessEnvironment(environment);
    server.start(QStringLiteral(LAMPIRO_WINESERVER), {option});
    server.waitForFinished(startMs);
}

void WindowsGame::waitForWine() const
{
    server(QStringLiteral("--wait"));
}

void WindowsGame::stopWine() const
{
    server(QStringLiteral("--kill"));
    // Holds the caller until the killed server is gone, for at most startMs.
    server(QStringLiteral("--wait"));
}

std::optional<WindowsGame::Frame> WindowsGame::frame(const XServer &server) const
{
    if (!QFileInfo(frameReader_).isFile())
        return std::nullopt;
    const ToolResult read = run(server, {frameReader_});
    const QStringList widths = QString::fromLocal8Bit(read.output).split(u' ', Qt::SkipEmptyParts);
    if (read.exitCode != 0 || widths.size() != 6)
        return std::nullopt;
    const QMargins margins(widths[0].toInt(), widths[1].toInt(), widths[2].toInt(), widths[3].toInt());
    const int invisible = widths[5].toInt();
    // The top has no invisible part: margins 8, 31, 8, 8 with a border of 8 leave 0, 31, 0, 0
    // visible.
    return Frame{margins, widths[4] == u'1', margins - QMargins(invisible, 0, invisible, invisible)};
}

}  // namespace lampiro::e2e
