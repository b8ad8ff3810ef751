// The puzzle catalogue: its text format, and loading a random puzzle of the current size.
//
// Format, one item a line: "[" separators; "#N" opens the section of size N and the line after
// it holds the number of puzzles; "[N-k" heads puzzle k, followed by N cell lines, cell line k
// filling board column k from top to bottom. Cell letters: "s" black, "0".."4" clue, "x" white,
// "o" white with a lamp in the stored solution; anything else is black.
#pragma once

#include "board.h"

#include <charconv>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lampiro {

class RandomSource;

// A catalogue that cannot serve the requested size. what() is a German sentence for the player.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole of text as a decimal integer, with an optional "+" (or, for a signed type, "-")
// in front; false for anything else: an empty text, blanks, other characters, or a value out
// of T's range. value is changed only on success.
template <std::integral T>
bool parseWholeNumber(std::string_view text, T &value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    T parsed{};
    const char *last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, parsed);
    if (error != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

// The catalogue's letters in cellCode order: black, the clues 0 .. 4, white, white with a
// stored solution lamp.
inline constexpr std::string_view cellLetters = "s01234xo";

// "#N", the line that opens the section of size N.
std::string sizeLine(int size);

// Reads a size line exactly as sizeLine writes it (no sign, no leading zeros); false for
// anything else. The game finds a section by this reading, and so must every tool.
bool parseSizeLine(std::string_view line, int &size);

// "[N-k", the header of puzzle k of size N.
std::string puzzleHeader(int size, int number);

// Reads a header exactly as puzzleHeader writes it (no sign, no leading zeros); false for
// anything else.
bool parsePuzzleHeader(std::string_view line, int &size, int &number);

// Splits a catalogue text into lines; accepts "\n" and "\r\n" and a missing final newline.
std::vector<std::string> catalogueLinesFromText(std::string_view text);

// Replaces catalogue with the given lines, unchanged and in order.
void loadCatalogue(GameState &game, const std::vector<std::string> &lines);

// The 0-based index of the first line of catalogue that equals key as a whole line,
// ignoring ASCII letter case; -1 if none does.
int findCatalogueLine(const GameState &game, std::string_view key);

// The cellCode and solutionLamp values that a catalogue letter stands for.
struct CellLetter {
    std::int32_t code;
    std::int32_t solutionLamp;
};
CellLetter cellFromLetter(char letter);

// The catalogue letter of a cell; the inverse of cellFromLetter for every code in use.
char letterFromCell(std::int32_t code, std::int32_t solutionLamp);

// The number of puzzles the catalogue gives for the size: the whole number on the line after
// the first line that parseSizeLine reads as the size. Throws CatalogueError if there is no such line or no such number;
// the number may be below 1. Changes nothing.
int cataloguePuzzleCount(const GameState &game, int size);

// Draws a puzzle number of size boardSize other than lastPuzzleNumber (unless the size has only one
// puzzle), records it in lastPuzzleNumber and returns it. One integer draw per attempt.
// Throws CatalogueError, changing nothing, if the size line or a count of at least 1 is missing.
int pickPuzzleNumber(GameState &game, RandomSource &random);

// Starts the board of a new game: clears lamp, cellCode, solutionLamp and lightCount (frame
// included), picks a puzzle of size boardSize, fills cellCode and solutionLamp from its first
// boardSize characters of boardSize cell lines, and applies a random symmetry.
// Throws CatalogueError if boardSize is not 1 .. 14 (then nothing changes) or if the catalogue
// cannot serve the size (then the board stays cleared); never writes outside the board.
void loadRandomPuzzle(GameState &game, RandomSource &random);

}  // namespace lampiro
