// The built-in catalogue's fixed shape (sections, headers, the stray line), its fifteen
// printed puzzles, and the recipe from which the whole file is rebuilt.
#pragma once

#include "generator.h"

#include "logic/catalogue.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lampiro::tools {

struct Section {
    int size;
    int count;
};

// The five size sections in file order.
inline constexpr std::array<Section, 5> builtInSections{{{6, 11}, {8, 20}, {10, 15}, {12, 8}, {14, 11}}};
inline constexpr std::size_t builtInLineCount = 708;
// The one line that no puzzle reads, and the header whose cell lines it follows.
inline constexpr std::string_view strayLine = "x";
inline constexpr std::string_view strayAfterHeader = "[6-9";

enum class LineKind { separator, sizeLine, countLine, header, cellLine, stray };

struct ExpectedLine {
    LineKind kind;
    std::string text;  // the exact line; empty for cell lines
    std::string header;  // the puzzle a header or cell line belongs to
};

// What each of the 708 lines of the built-in catalogue is, in order.
const std::vector<ExpectedLine> &builtInLayout();

struct PrintedPuzzle {
    std::string header;
    std::vector<std::string> lines;
};

// The fifteen printed puzzles: "[6-11" .. "[6-1", "[8-20", "[10-14", "[12-8", "[14-11".
const std::vector<PrintedPuzzle> &printedPuzzles();

// The printed puzzle under this header, or nullptr.
const PrintedPuzzle *findPrintedPuzzle(std::string_view header);

// One generated puzzle of the catalogue: its header and the generator's options.
struct RecipeEntry {
    std::string header;
    GeneratorOptions options;
};

// Reads a recipe: one entry a line, "[N-k seed=S grade=G black=P"; blank lines and lines
// starting with "#" are comments. G is a grade target of parseGradeTarget. On a fault returns
// false with a message naming the line.
bool parseRecipe(std::string_view text, std::vector<RecipeEntry> &entries, std::string &error);

// The recipe line of an entry, as parseRecipe reads it.
std::string recipeLine(const RecipeEntry &entry);

struct RebuiltCatalogue {
    bool ok = false;
    std::string error;
    std::vector<std::string> lines;  // the 708 lines
};

// The built-in catalogue from the printed puzzles and the recipe, which must name every other
// header exactly once and no printed one.
RebuiltCatalogue rebuildCatalogue(const std::vector<RecipeEntry> &entries);

// The lines joined by "\n", with a final "\n".
std::string catalogueText(const std::vector<std::string> &lines);

}  // namespace lampiro::tools
