// The texts compiled into the game (the catalogue and the rules), read in place.
#pragma once

#include <QString>

#include <string_view>

namespace lampiro {

// The bytes of the compiled-in text at path (":/rules.txt", ":/catalogue.txt"), valid for the
// whole run; empty where there is none. The texts are stored uncompressed, so no file device
// and no copy is needed.
std::string_view compiledText(const QString &path);

}  // namespace lampiro
