// The catalogue's line shapes and letters, finding lines in it, and loading a random puzzle.
#include "catalogue.h"

#include "random.h"
#include "symmetry.h"

#include <algorithm>

namespace lampiro {

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The lengths are compared first because std::equal takes only the start of b and would read
    // past its end if a were longer.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string sizeText(int size)
{
    return std::to_string(size);
}

}  // namespace

std::string sizeLine(int size)
{
    return "#" + sizeText(size);
}

std::string puzzleHeader(int size, int number)
{
    return "[" + sizeText(size) + "-" + sizeText(number);
}

bool parseSizeLine(std::string_view line, int &size)
{
    int parsed = 0;
    // The parsed number is written back and compared with the line: "#07" and "#+7" both parse to
    // 7, but sizeLine gives "#7", so both are refused.
    if (line.empty() || line.front() != '#' || !parseWholeNumber(line.substr(1), parsed)
        || sizeLine(parsed) != line)  // one spelling for each size
        return false;
    size = parsed;
    return true;
}

bool parsePuzzleHeader(std::string_view line, int &size, int &number)
{
    const auto dash = line.find('-');
    if (line.size() < 4 || line[0] != '[' || dash == std::string_view::npos)
        return false;
    int parsedSize = 0;
    int parsedNumber = 0;
    // For "[6-12" the dash is at index 2, so "6" and "12" are parsed. The "[" at index 0 puts the
    // dash at 1 or later, so dash - 1 cannot wrap below zero; "[-12" yields an empty size, which
    // fails to parse.
    if (!parseWholeNumber(line.substr(1, dash - 1), parsedSize)
        || !parseWholeNumber(line.substr(dash + 1), parsedNumber)
        || puzzleHeader(parsedSize, parsedNumber) != line)  // one spelling for each header
        return false;
    size = parsedSize;
    number = parsedNumber;
    return true;
}

std::vector<std::string> catalogueLinesFromText(std::string_view text)
{
    std::vector<std::string> lines;
    // A final newline leaves text empty and ends the loop without adding an extra line, while
    // blank lines in between are kept: "a\n\nb\n" gives "a", "" and "b".
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (newline == std::string_view::npos)
            break;
        text.remove_prefix(newline + 1);
    }
    return lines;
}

void loadCatalogue(GameState &game, const std::vector<std::string> &lines)
{
    game.catalogue = lines;
}

int findCatalogueLine(const GameState &game, std::string_view key)
{
    const auto &lines = game.catalogue;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Whole lines are compared, not prefixes, so the key "[6-1" does not stop at "[6-12".
        if (equalsIgnoringCase(lines[i], key))
            return static_cast<int>(i);
    }
    return -1;
}

CellLetter cellFromLetter(char letter)
{
    switch (letter) {
    case 'x': return {cellCodes::white, 0};
    case 'o': return {cellCodes::white, 1};
    case '0': case '1': case '2': case '3': case '4':
        // The digit is shifted by one to keep 0 free for plain black: '3' becomes 1 + 3 = 4, which
        // is clue3.
        return {cellCodes::clue0 + (letter - '0'), 0};
    default: return {cellCodes::black, 0};  // "s" and every unknown letter
    }
}

char letterFromCell(std::int32_t code, std::int32_t solutionLamp)
{
    if (isWhite(code))
        return solutionLamp ? 'o' : 'x';
    if (isClue(code))
        return static_cast<char>('0' + (code - cellCodes::clue0));
    return 's';
}

namespace {

[[noreturn]] void throwNoValidCount(int size)
{
    throw CatalogueError("Der Aufgabenkatalog gibt für die Größe " + sizeText(size)
                         + " keine gültige Anzahl von Aufgaben an.");
}

}  // namespace

int cataloguePuzzleCount(const GameState &game, int size)
{
    const auto &lines = game.catalogue;
    const auto isSection = [size](const std::string &line) {
        int read = 0;
        return parseSizeLine(line, read) && read == size;
    };
    const auto section = std::find_if(lines.begin(), lines.end(), isSection);
    if (section == lines.end()) {
        throw CatalogueError("Der Aufgabenkatalog enthält keine Aufgaben der Größe "
                             + sizeText(size) + ".");
    }
    int count = 0;
    const auto countLine = static_cast<std::size_t>(section - lines.begin()) + 1;
    // When the size line is the last line, countLine equals the catalogue's length, and the bounds
    // test stops the read before it happens.
    if (countLine >= game.catalogue.size() || !parseWholeNumber(game.catalogue[countLine], count))
        throwNoValidCount(size);
    return count;
}

int pickPuzzleNumber(GameState &game, RandomSource &random)
{
    const int size = game.boardSize;
    const int count = cataloguePuzzleCount(game, size);
    // A count of 0 or less parses as a whole number, so it is caught here, before nextInt, which
    // needs at least 1.
    if (count < 1)
        throwNoValidCount(size);
    // The draw 0 .. count - 1 becomes 1 .. count, as puzzles are numbered from 1. lastPuzzleNumber
    // starts at -1, so the first game never redraws.
    int number = random.nextInt(count) + 1;
    // With a single puzzle there is nothing else to choose; redrawing would never end.
    while (number == game.lastPuzzleNumber && count > 1)
        number = random.nextInt(count) + 1;
    game.lastPuzzleNumber = number;
    return number;
}

void loadRandomPuzzle(GameState &game, RandomSource &random)
{
    const int size = game.boardSize;
    // Checked before the grids are cleared, so a refused size leaves the current board intact. The
    // upper limit keeps every index used below inside the 16 x 16 grids.
    if (size < 1 || size > maxBoardSize) {
        throw CatalogueError("Die Spielfeldgröße " + sizeText(size)
                             + " wird nicht unterstützt.");
    }
    game.lamp = {};
    game.cellCode = {};
    game.solutionLamp = {};
    game.lightCount = {};

    // The number is recorded as the last one even if the header or cell lines then turn out to be
    // missing.
    const int number = pickPuzzleNumber(game, random);
    const int header = findCatalogueLine(game, puzzleHeader(size, number));
    if (header < 0) {
        throw CatalogueError("Der Aufgabenkatalog enthält die Aufgabe " + sizeText(number)
                             + " der Größe " + sizeText(size) + " nicht.");
    }
    // The last cell line is at header + size: with the header at index 10 and size 6, index 16
    // must exist, so the catalogue needs at least 17 lines.
    if (static_cast<std::size_t>(header) + static_cast<std::size_t>(size)
        >= game.catalogue.size()) {
        throw CatalogueError("Die Aufgabe " + sizeText(number) + " der Größe " + sizeText(size)
                             + " ist im Aufgabenkatalog unvollständig.");
    }

    for (int x = 1; x <= size; ++x) {
        const std::string &line = game.catalogue[static_cast<std::size_t>(header + x)];
        // Characters past the board's side are not part of the board.
        const int used = std::min(static_cast<int>(line.size()), size);
        // A line shorter than the side leaves the rest of its column at 0, plain black, from the
        // clearing above.
        for (int y = 1; y <= used; ++y) {
            const CellLetter cell = cellFromLetter(line[static_cast<std::size_t>(y - 1)]);
            game.cellCode[x][y] = cell.code;
            game.solutionLamp[x][y] = cell.solutionLamp;
        }
    }
    // Comes last because it rearranges the filled cells. It moves only cellCode and solutionLamp,
    // which is enough while lamp and lightCount are still all 0.
    applyRandomSymmetry(game, random);
}

}  // namespace lampiro
