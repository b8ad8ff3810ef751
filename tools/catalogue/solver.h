// Solution counting and deduction grading for catalogue puzzles.
//
// Both work on "proper" solutions: lamps on white cells, every white cell lit, every clue met,
// and no lamp lighting another. The deduction rules, applied until nothing changes:
//   1. a lamp rules out every cell it sees;
//   2. a clue with as many lamps around it as its number rules out its other open neighbours;
//   3. a clue whose open neighbours are exactly as many as the lamps it still needs gets lamps
//      on all of them;
//   4. a white cell that is not lit and has exactly one open cell left that could light it
//      (itself included) gets a lamp there.
// A contradiction is a lamp that sees a lamp, a clue with too many lamps or too few lamps and
// open cells, or an unlit white cell with no open cell left that could light it.
#pragma once

#include "puzzle.h"

#include <string>

namespace lampiro::tools {

// Counts the proper solutions of the puzzle, stopping at limit (>= 1). When solution is given
// and at least one solution exists, it receives the lamps of the first one found.
// The stored solution (solutionLamp) is not looked at.
int countSolutions(const Puzzle &puzzle, int limit, Grid *solution = nullptr);

// How much reasoning a puzzle needs.
enum class GradeLevel {
    propagation,  // the four rules alone solve it
    oneLevel,     // needs "assume one cell is a lamp (or not), reach a contradiction by the
                  // rules, so it is the other way round", applied as often as needed
    beyond,       // the rules and the one-level step get stuck before the end
    noSolution,   // the rules reach a contradiction with no assumption made
};

struct Grade {
    GradeLevel level = GradeLevel::beyond;
    int probes = 0;   // cells decided by a one-level step
    int decided = 0;  // white cells decided when the deduction stopped
    int whites = 0;   // white cells of the puzzle
};

// Grades the puzzle by the deduction rules, with or without the one-level step (without it, a
// puzzle that needs the step comes out as beyond). Probing visits
// the open cells in board order (x, then y), trying "lamp" before "no lamp", and carries on
// after each success from the next cell, so the probe count is reproducible.
Grade gradeDeduction(const Puzzle &puzzle, bool allowOneLevel = true);

// "propagation", "one-level (k probes)", "beyond one level (d of w cells)" or "no solution".
std::string gradeText(const Grade &grade);

}  // namespace lampiro::tools
