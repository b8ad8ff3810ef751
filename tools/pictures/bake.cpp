// lampiro-bake-pictures: turns the game's PNG pictures into a C++ source of ready pixels, so
// the game shows them without decoding anything at run time.
//
//   lampiro-bake-pictures OUTPUT STRETCH [--keyed] NAME=FILE.png... [-- [--keyed] NAME=FILE.png...]...
//
// Each picture becomes 32-bit words as QImage holds them: 0xffRRGGBB (Format_RGB32) when every
// pixel is opaque, else premultiplied 0xAARRGGBB (Format_ARGB32_Premultiplied, the form Qt keeps
// pixmaps and draws in, so a pixmap takes the pixels as they are); written as numbers, so
// the compiler lays them out in the target's byte order. NAME is the picture's lampiro::Picture;
// the pictures come in that enumeration's order. "--keyed" before a picture makes every pixel
// of its bottom-left pixel's colour transparent, once here instead of each time the game
// starts. "--" starts a new group: each group starts at a multiple of STRETCH bytes and holds
// its pictures together, and the whole block ends at such a multiple, so the pages a screen
// reads of one group never bring in another's (Linux maps a program's file pages in aligned
// clusters of 64 kB).
#include "transparentcolor.h"

#include <QImage>
#include <QImageReader>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Picture {
    std::string name;
    std::string file;
    int width = 0;
    int height = 0;
    bool opaque = true;
    std::vector<std::uint32_t> words;
};

using Group = std::vector<Picture>;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "lampiro-bake-pictures: %s\n", message.c_str());
    std::exit(1);
}

void decode(Picture &picture, bool keyed)
{
    QImageReader reader(QString::fromLocal8Bit(picture.file.c_str()));
    QImage image = reader.read();
    if (image.isNull())
        fail(picture.file + ": " + reader.errorString().toStdString());
    image = keyed ? lampiro::withTransparentColorFromBottomLeft(image)
                  : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.width = image.width();
    picture.height = image.height();
    picture.words.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            picture.opaque = picture.opaque && qAlpha(line[x]) == 0xff;
            picture.words.push_back(line[x]);
        }
    }
}

std::size_t wordCount(const Group &group)
{
    std::size_t count = 0;
    for (const Picture &picture : group)
        count += picture.words.size();
    return count;
}

void write(std::FILE *out, const std::vector<Group> &groups, unsigned long stretch)
{
    std::fputs("// Made by lampiro-bake-pictures from the game's PNG pictures; not to be edited.\n"
               "#include \"resources/compiledpictures.h\"\n\n"
               "#include <cstddef>\n"
               "#include <cstdint>\n\n"
               "namespace lampiro::baked {\nnamespace {\n\n"
               "struct Entry {\n"
               "    std::size_t offset;  // bytes from the start of the block\n"
               "    int width;\n"
               "    int height;\n"
               "    bool opaque;\n"
               "};\n\n",
               out);
    // The table of pictures lies inside the block, before the first group's pixels, so reading it
    // brings in no page of its own; everything here is plain numbers, so the block needs no
    // relocation and stays in the program's read-only pages.
    std::size_t count = 0;
    for (const Group &group : groups)
        count += group.size();
    std::fprintf(out, "struct alignas(%lu) Block {\n    Entry table[%zu];\n", stretch, count);
    std::fprintf(out, "    std::uint32_t group0[%zu];\n", wordCount(groups[0]));
    for (std::size_t g = 1; g < groups.size(); ++g)
        std::fprintf(out, "    alignas(%lu) std::uint32_t group%zu[%zu];\n", stretch, g, wordCount(groups[g]));
    std::fputs("};\n\nconst Block block = {\n    {\n", out);
    std::size_t index = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::size_t offset = 0;
        for (const Picture &picture : groups[g]) {
            std::fprintf(out, "        {offsetof(Block, group%zu) + %zu * 4, %d, %d, %s},  // %zu: %s\n", g, offset,
                         picture.width, picture.height, picture.opaque ? "true" : "false", index++,
                         picture.name.c_str());
            offset += picture.words.size();
        }
    }
    std::fputs("    },\n", out);
    for (const Group &group : groups) {
        std::fputs("    {\n", out);
        for (const Picture &picture : group) {
            std::fprintf(out, "        // %s, %d x %d\n", picture.name.c_str(), picture.width, picture.height);
            for (std::size_t i = 0; i < picture.words.size(); ++i)
                std::fprintf(out, "%s0x%08lx,%s", i % 8 == 0 ? "        " : "",
                             static_cast<unsigned long>(picture.words[i]),
                             i % 8 == 7 || i + 1 == picture.words.size() ? "\n" : " ");
        }
        std::fputs("    },\n", out);
    }
    std::fputs("};\n\n}  // namespace\n\n", out);
    index = 0;
    for (const Group &group : groups) {
        for (const Picture &picture : group)
            std::fprintf(out, "static_assert(static_cast<int>(Picture::%s) == %zu);\n", picture.name.c_str(), index++);
    }
    std::fputs("\nPixels pixelsOf(Picture which)\n{\n"
               "    const Entry &entry = block.table[static_cast<int>(which)];\n"
               "    const auto *start = reinterpret_cast<const unsigned char *>(&block) + entry.offset;\n"
               "    return {reinterpret_cast<const std::uint32_t *>(start), entry.width, entry.height, entry.opaque};\n"
               "}\n\n}  // namespace lampiro::baked\n",
               out);
}

}  // namespace

int main(int argc, char **argv)
{
    char *end = nullptr;
    const unsigned long stretch = argc > 2 ? std::strtoul(argv[2], &end, 10) : 0;
    if (argc < 4 || *end != '\0' || stretch < 4 || (stretch & (stretch - 1)) != 0) {
        std::fputs("usage: lampiro-bake-pictures OUTPUT STRETCH [--keyed] NAME=FILE.png...\n"
                   "                             [-- [--keyed] NAME=FILE.png...]...\n"
                   "  Writes the pictures' pixels as a C++ source to OUTPUT; each group (split by --)\n"
                   "  starts at a multiple of STRETCH bytes, a power of two. --keyed makes the next\n"
                   "  picture's bottom-left pixel's colour transparent.\n",
                   stderr);
        return 2;
    }
    std::vector<Group> groups(1);
    bool keyed = false;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--" || arg == "--keyed") {
            if (keyed)
                fail("--keyed without a picture after it");
            if (arg == "--")
                groups.emplace_back();
            keyed = arg == "--keyed";
            continue;
        }
        const std::size_t equals = arg.find('=');
        if (equals == 0 || equals == std::string::npos)
            fail("'" + arg + "' is not NAME=FILE.png");
        Picture picture;
        picture.name = arg.substr(0, equals);
        picture.file = arg.substr(equals + 1);
        decode(picture, keyed);
        keyed = false;
        groups.back().push_back(std::move(picture));
    }
    if (keyed)
        fail("--keyed without a picture after it");
    for (const Group &group : groups) {
        if (group.empty())
            fail("a group without pictures");
    }

    // Written under another name first, so a failed run leaves no half file that looks made.
    const std::string output = argv[1];
    const std::string partial = output + ".part";
    std::FILE *out = std::fopen(partial.c_str(), "w");
    if (!out)
        fail(partial + ": " + std::strerror(errno));
    write(out, groups, stretch);
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), output.c_str()) != 0)
        fail(output + ": " + std::strerror(errno));
    return 0;
}
