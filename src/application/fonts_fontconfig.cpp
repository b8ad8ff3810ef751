// The system's font configuration, read ahead on another core.
#include "fontwarmup.h"

#if LAMPIRO_READ_FONTS_AHEAD
#include <fontconfig/fontconfig.h>

#include <locale.h>
#endif

namespace lampiro {

FontConfigurationReader::FontConfigurationReader()
{
#if LAMPIRO_READ_FONTS_AHEAD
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
#endif
}

void FontConfigurationReader::wait()
{
    if (reader_.joinable())
        reader_.join();
}

}  // namespace lampiro
