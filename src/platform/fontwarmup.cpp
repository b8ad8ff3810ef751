// The system's font configuration, read ahead on another core.
#include "fontwarmup.h"

#if LAMPIRO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace lampiro {

FontConfigurationReader::FontConfigurationReader()
{
#if LAMPIRO_HAVE_FONTCONFIG
    reader_ = std::thread([] { FcInit(); });
#endif
}

void FontConfigurationReader::wait()
{
    if (reader_.joinable())
        reader_.join();
}

}  // namespace lampiro
