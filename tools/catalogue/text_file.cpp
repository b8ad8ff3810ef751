// Whole-file text input and output without newline translation.
#include "text_file.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace lampiro::tools {

bool readTextFile(const std::string &path, std::string &text)
{
    if (path == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        text = buffer.str();
        return !std::cin.bad();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool writeTextFile(const std::string &path, const std::string &text)
{
    if (path == "-") {
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

}  // namespace lampiro::tools
