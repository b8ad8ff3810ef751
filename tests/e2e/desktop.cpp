// What the X and the Wayland side share: running their tools, and the game's settings pinned.
#include "desktop.h"

#include <QProcess>

namespace lampiro::e2e {

// Start and finish each get the full timeoutMs, so a call can block for about twice that, plus
// five seconds after a kill.
ToolResult runTool(const QProcessEnvironment &environment, const QString &program,
                   const QStringList &arguments, int timeoutMs)
{
    ToolResult result;
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForStarted(timeoutMs)) {
        // The defaults stay: finished is false and exitCode is -1.
        result.errors = tool.errorString().toLocal8Bit();
        return result;
    }
    // A tool that reads standard input sees its end at once instead of waiting until the timeout.
    tool.closeWriteChannel();
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        // Reaps the killed process, so that what it wrote before can still be collected below.
        tool.waitForFinished(5'000);
        result.output = tool.readAllStandardOutput();
        result.errors = tool.readAllStandardError();
        return result;
    }
    // A crash leaves finished false too, and exitCode means something only after a normal exit.
    result.finished = tool.exitStatus() == QProcess::NormalExit;
    result.exitCode = tool.exitCode();
    result.output = tool.readAllStandardOutput();
    result.errors = tool.readAllStandardError();
    return result;
}

void pinScalingAndLocale(QProcessEnvironment &environment)
{
    // Pixel positions in the cases assume an unscaled window.
    environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    // Points become pixels by this number: 12 pt gives 12 * 96 / 72 = 16 pixels.
    environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    // LC_ALL outranks LANG and the other LC_ variables, so those need no clearing.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
}

}  // namespace lampiro::e2e
