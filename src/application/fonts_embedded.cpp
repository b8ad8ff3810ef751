// The game's fonts where the system has no fontconfig (Windows): a missing Verdana is replaced
// by the DejaVu Sans the program carries, not by Qt's default face, which is a serif there.
#include "fontwarmup.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace lampiro {

FontConfigurationReader::FontConfigurationReader() = default;

void provideGameFont()
{
    const QString verdana = QStringLiteral("Verdana");
    if (QFontDatabase::hasFamily(verdana))
        return;
    // The clock is bold; a bold made up from the regular face would look smeared.
    for (const QString &file : {QStringLiteral(":/fonts/DejaVuSans.ttf"), QStringLiteral(":/fonts/DejaVuSans-Bold.ttf")})
        QFontDatabase::addApplicationFont(file);
    QFont::insertSubstitution(verdana, QStringLiteral("DejaVu Sans"));
}

}  // namespace lampiro
