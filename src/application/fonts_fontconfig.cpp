// The game's fonts where Qt reads them through fontconfig (Linux).
#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <locale.h>

namespace lampiro {

FontConfigurationReader::FontConfigurationReader()
{
    reader_ = std::thread([] {
        // Fontconfig's parser reads the locale's decimal point (localeconv), while the
        // application object sets the process's locale (setlocale) on the main thread. This
        // thread reads in a C locale of its own, which nothing else writes, so the two never
        // meet; and fontconfig reads the same numbers in every locale. Without that locale
        // it leaves the reading to Qt.
        const locale_t own = newlocale(LC_ALL_MASK, "C", locale_t{});
        if (own == locale_t{})
            return;
        uselocale(own);
        FcInit();
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(own);
    });
}

// Fontconfig's own rules already put DejaVu Sans (fonts-dejavu-core) in for a missing Verdana.
void provideGameFont() {}

}  // namespace lampiro
