// The game's fonts where Qt reads them through fontconfig (Linux).
#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <locale.h>

#include <cstdlib>

namespace lampiro {

FontConfigurationReader::FontConfigurationReader()
{
    // Fontconfig reads the environment (getenv) all along, and glibc does not guard that
    // against a change on another thread; Qt clears a launcher's startup id (unsetenv) while
    // it connects to the display. With an id to clear, the reading is left to Qt, which does
    // it on the main thread once the window needs a font.
    if (std::getenv("DESKTOP_STARTUP_ID"))
        return;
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
