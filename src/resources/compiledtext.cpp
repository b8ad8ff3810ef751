// The compiled-in texts.
#include "compiledtext.h"

#include <QResource>

namespace lampiro {

std::string_view compiledText(const QString &path)
{
    const QResource file(path);
    if (!file.isValid())
        return {};
    // The view outlives the local QResource because it points into the compiled-in data, not into
    // the object.
    return {reinterpret_cast<const char *>(file.data()), static_cast<std::size_t>(file.size())};
}

}  // namespace lampiro
