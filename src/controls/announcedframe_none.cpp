// Systems whose windowing tells a window its frame before it is shown (Windows), or never does.
#include "placement.h"

namespace lampiro {

std::optional<QMargins> announcedFrame(QWidget *)
{
    return std::nullopt;
}

}  // namespace lampiro
