// The built-in catalogue's layout, reading its recipe, and rebuilding the file from both.
#include "catalogue_layout.h"

#include "logic/catalogue.h"

#include <map>

namespace lampiro::tools {

namespace {

// Holds the line-by-line plan of the built-in catalogue and fills it in to rebuild the file. The
// plan is derived from builtInSections and gives each line's kind and, except for cell lines, its
// exact text. parseRecipe turns recipe text into entries; rebuildCatalogue looks these up by
// header as it walks the plan, so their order does not matter. Cell lines come from a printed
// puzzle where there is one and otherwise from the generator.
std::vector<std::string_view> words(std::string_view line)
{
    // The words are views into the caller's text, not copies, so that text must outlive them;
    // parseRecipe keeps its vector of lines for as long as it uses them.
    std::vector<std::string_view> result;
    while (!line.empty()) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        line.remove_prefix(start);
        const auto end = line.find_first_of(" \t");
        result.push_back(line.substr(0, end));
        // After the last word end is npos, so the whole rest is removed and the loop stops.
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    }
    return result;
}

}  // namespace

const std::vector<ExpectedLine> &builtInLayout()
{
    // Built once, on the first call, and shared by later ones. The sections give 5 x 3 = 15
    // opening lines, 65 headers and 66 + 160 + 150 + 96 + 154 = 626 cell lines; the stray line and
    // the closing separator bring the total to 708.
    static const std::vector<ExpectedLine> layout = [] {
        std::vector<ExpectedLine> lines;
        for (const Section &section : builtInSections) {
            lines.push_back({LineKind::separator, "[", {}});
            lines.push_back({LineKind::sizeLine, sizeLine(section.size), {}});
            lines.push_back({LineKind::countLine, std::to_string(section.count), {}});
            for (int k = section.count; k >= 1; --k) {
                const std::string header = puzzleHeader(section.size, k);
                lines.push_back({LineKind::header, header, header});
                for (int i = 0; i < section.size; ++i)
                    lines.push_back({LineKind::cellLine, {}, header});
                if (header == strayAfterHeader)
                    lines.push_back({LineKind::stray, std::string(strayLine), {}});
            }
        }
        lines.push_back({LineKind::separator, "[", {}});
        return lines;
    }();
    return layout;
}

const PrintedPuzzle *findPrintedPuzzle(std::string_view header)
{
    for (const PrintedPuzzle &puzzle : printedPuzzles()) {
        if (puzzle.header == header)
            return &puzzle;
    }
    return nullptr;
}

// Clears entries first, but after a failure they still hold what was read before the faulty line,
// so use them only when the result is true.
bool parseRecipe(std::string_view text, std::vector<RecipeEntry> &entries, std::string &error)
{
    entries.clear();
    const std::vector<std::string> lines = catalogueLinesFromText(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> parts = words(lines[i]);
        // words() never yields an empty word, so the first character exists once parts is known
        // not to be empty.
        if (parts.empty() || parts[0][0] == '#')
            continue;
        const std::string where = "recipe line " + std::to_string(i + 1) + ": ";
        RecipeEntry entry;
        entry.header = std::string(parts[0]);
        int number = 0;
        if (!parsePuzzleHeader(parts[0], entry.options.size, number)
            || entry.options.size < 2 || entry.options.size > maxBoardSize) {
            error = where + "\"" + entry.header + "\" is not a puzzle header";
            return false;
        }
        bool haveSeed = false;
        bool haveGrade = false;
        for (std::size_t p = 1; p < parts.size(); ++p) {
            const auto equals = parts[p].find('=');
            const std::string_view key = parts[p].substr(0, equals);
            const std::string_view value = equals == std::string_view::npos
                ? std::string_view() : parts[p].substr(equals + 1);
            // Stays false for an unknown key, so a misspelt word is refused in the same way as an
            // unreadable value.
            bool good = false;
            if (key == "seed") {
                good = parseWholeNumber(value, entry.options.seed);
                haveSeed = good;
            } else if (key == "grade") {
                good = parseGradeTarget(std::string(value), entry.options);
                haveGrade = good;
            } else if (key == "black") {
                // black= may be left out, and blackPercent then keeps the value GeneratorOptions
                // starts with; when given it must lie from 0 to 60, both included.
                good = parseWholeNumber(value, entry.options.blackPercent)
                    && entry.options.blackPercent >= 0 && entry.options.blackPercent <= 60;
            }
            if (!good) {
                error = where + "cannot read \"" + std::string(parts[p]) + "\"";
                return false;
            }
        }
        if (!haveSeed || !haveGrade) {
            error = where + "needs seed= and grade=";
            return false;
        }
        entries.push_back(entry);
    }
    return true;
}

std::string recipeLine(const RecipeEntry &entry)
{
    return entry.header + " seed=" + std::to_string(entry.options.seed) + " grade="
        + gradeTargetText(entry.options) + " black=" + std::to_string(entry.options.blackPercent);
}

RebuiltCatalogue rebuildCatalogue(const std::vector<RecipeEntry> &entries)
{
    RebuiltCatalogue result;
    // The map points into entries, which must therefore stay unchanged while the catalogue is
    // being built.
    std::map<std::string, const RecipeEntry *> byHeader;
    for (const RecipeEntry &entry : entries) {
        if (findPrintedPuzzle(entry.header) != nullptr) {
            result.error = entry.header + " is a printed puzzle and cannot be generated";
            return result;
        }
        if (!byHeader.emplace(entry.header, &entry).second) {
            result.error = entry.header + " appears twice in the recipe";
            return result;
        }
    }
    std::size_t used = 0;
    std::vector<std::string> cellLines;
    std::size_t nextCell = 0;
    for (const ExpectedLine &line : builtInLayout()) {
        if (line.kind != LineKind::cellLine) {
            result.lines.push_back(line.text);
            if (line.kind != LineKind::header)
                continue;
            // A header comes before its cell lines in the plan, so cellLines is replaced and the
            // index restarted here, before any cell line asks for them.
            nextCell = 0;
            if (const PrintedPuzzle *printed = findPrintedPuzzle(line.header)) {
                cellLines = printed->lines;
                continue;
            }
            const auto found = byHeader.find(line.header);
            if (found == byHeader.end()) {
                result.error = "the recipe has no entry for " + line.header;
                return result;
            }
            ++used;
            const GeneratedPuzzle generated = generatePuzzle(found->second->options);
            if (!generated.found) {
                result.error = "the generator found no puzzle for " + recipeLine(*found->second);
                return result;
            }
            cellLines = cellLinesFromPuzzle(generated.puzzle);
            continue;
        }
        result.lines.push_back(cellLines.at(nextCell++));
    }
    // A plan header without an entry has already returned an error above, so a smaller count here
    // means that some entry was never asked for.
    if (used != byHeader.size()) {
        result.error = "the recipe names headers that the catalogue does not have";
        return result;
    }
    // Set only at the very end: an early return leaves ok false, with lines possibly filled in
    // part.
    result.ok = true;
    return result;
}

std::string catalogueText(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace lampiro::tools
