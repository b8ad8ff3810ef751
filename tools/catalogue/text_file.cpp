// Whole-file text input and output without newline translation.
#include "text_file.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace lampiro::tools {

namespace {

// Windows opens the standard streams in text mode: "\n" goes out as "\r\n", and "\r\n" comes
// in as "\n" with input ending at a Ctrl-Z. A catalogue must pass through byte for byte.
void makeBinary(std::FILE *stream)
{
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#else
    (void)stream;
#endif
}

}  // namespace

bool readTextFile(const std::string &path, std::string &text)
{
    if (path == "-") {
        makeBinary(stdin);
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
        std::cout << std::flush;
        makeBinary(stdout);
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

}  // namespace lampiro::tools
