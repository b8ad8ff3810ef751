// Reading and writing whole text files, byte for byte, for the catalogue programs.
#pragma once

#include <string>

namespace lampiro::tools {

// Reads the whole file into text; "-" reads standard input. False if it cannot be read.
bool readTextFile(const std::string &path, std::string &text);

// Writes text to the file, replacing it; "-" writes standard output. False on failure.
bool writeTextFile(const std::string &path, const std::string &text);

}  // namespace lampiro::tools
