// Making new puzzles from a seed: symmetric black cells, a random proper lamp layout, and clues
// thinned out for as long as the puzzle stays solvable by the chosen deduction.
#pragma once

#include "puzzle.h"
#include "solver.h"

#include <cstdint>
#include <string>

namespace lampiro::tools {

// A small deterministic generator (SplitMix64): the same seed gives the same numbers with any
// compiler and standard library, which the standard distributions do not promise.
class ToolRandom {
public:
    explicit ToolRandom(std::uint64_t seed) : state_(seed) {}
    // The next 64 random bits.
    std::uint64_t next();
    // A number in 0 .. n - 1; needs n >= 1.
    int below(int n);

private:
    std::uint64_t state_;
};

// What the generator is asked for.
struct GeneratorOptions {
    int size = 8;                 // board side, 2 .. 14
    std::uint64_t seed = 1;
    bool oneLevel = false;        // false: the four rules alone must solve it; true: it must
                                  // need the one-level step
    int minProbes = 1;            // with oneLevel: at least this many one-level steps
    int blackPercent = 20;        // share of black cells aimed at
    int maxAttempts = 2000;       // layouts tried before giving up
};

struct GeneratedPuzzle {
    bool found = false;
    Puzzle puzzle;  // solutionLamp holds the one solution
    Grade grade;
    int attempts = 0;  // layouts tried, the successful one included
};

// Makes a puzzle as asked. Each attempt draws a layout whose black cells are symmetric under
// the half turn, a lamp layout, all clues, and then drops clues in random order while the
// chosen deduction still solves the puzzle. The result has exactly one solution.
// Deterministic for given options.
GeneratedPuzzle generatePuzzle(const GeneratorOptions &options);

// "propagation" or "one-level"; with minProbes above 1, "one-level:K".
std::string gradeTargetText(const GeneratorOptions &options);

// Reads gradeTargetText's forms into options; false for anything else.
bool parseGradeTarget(const std::string &text, GeneratorOptions &options);

}  // namespace lampiro::tools
