// Propagation of the deduction rules over a compact numbering of the white cells, a counting
// search that branches on the unlit cell with the fewest ways to be lit, and the grader.
#include "solver.h"

#include "logic/lighting.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lampiro::tools {

namespace {

// ---- The puzzle's fixed structure ---------------------------------------------------------

constexpr int maxCells = maxBoardSize * maxBoardSize;
// White cells and clues are numbered in 8 bits throughout (seen lists, clue neighbours, the
// clues of a cell): every index below fits as long as a board has at most 256 cells.
static_assert(maxCells <= 256, "cell and clue indices are stored in 8 bits");

enum class Mark : std::int8_t { open, lamp, ruledOut };

// The fixed structure of a puzzle: white cells numbered 0 .. whites - 1 in board order.
struct Layout {
    struct Clue {
        int value = 0;
        int count = 0;
        std::array<std::uint8_t, 4> neighbours{};
    };

    int whites = 0;
    std::array<std::uint8_t, maxCells> cellX{};
    std::array<std::uint8_t, maxCells> cellY{};
    std::array<std::uint16_t, maxCells + 1> seenStart{};
    std::vector<std::uint8_t> seen;  // cells each white cell sees, itself excluded
    std::vector<Clue> clues;
    std::array<std::array<std::uint8_t, 4>, maxCells> cluesOf{};
    std::array<std::uint8_t, maxCells> clueCount{};

    explicit Layout(const Puzzle &puzzle)
    {
        const int n = puzzle.boardSize;
        const auto &code = puzzle.cellCode;
        std::array<std::array<int, gridExtent>, gridExtent> index{};
        for (auto &column : index)
            column.fill(-1);
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                if (!isWhite(code[x][y]))
                    continue;
                index[x][y] = whites;
                cellX[whites] = static_cast<std::uint8_t>(x);
                cellY[whites] = static_cast<std::uint8_t>(y);
                ++whites;
            }
        }
        for (int w = 0; w < whites; ++w) {
            seenStart[w] = static_cast<std::uint16_t>(seen.size());
            forEachCellSeenFrom(puzzle, cellX[w], cellY[w], [&](int u, int v) {
                seen.push_back(static_cast<std::uint8_t>(index[u][v]));
            });
        }
        seenStart[whites] = static_cast<std::uint16_t>(seen.size());
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                if (!isClue(code[x][y]))
                    continue;
                Clue clue;
                clue.value = clueValue(code[x][y]);
                // Frame cells hold index -1, like black cells.
                for (const Cell cell : neighbours(x, y)) {
                    const int w = index[cell.x][cell.y];
                    if (w < 0)
                        continue;
                    clue.neighbours[static_cast<std::size_t>(clue.count++)] = static_cast<std::uint8_t>(w);
                    cluesOf[w][clueCount[w]++] = static_cast<std::uint8_t>(clues.size());
                }
                clues.push_back(clue);
            }
        }
    }
};

// ---- Propagation of the four rules ---------------------------------------------------------

// What is decided so far. A state is copied for every branch and every probe, so it holds
// only fixed-size arrays.
struct State {
    std::array<Mark, maxCells> mark{};
    // Lamps on the cell or seen from it: at most one per cell of its row and column, so 8 bits
    // are plenty.
    std::array<std::uint8_t, maxCells> lit{};
    int decided = 0;
};

// Applies the four rules by work lists: a clue is looked at again when a neighbour changes, a
// white cell when one of the cells that could light it is ruled out.
//
// Queue invariant: clueQueued_[c] is true exactly while c is in clueQueue_, and likewise for
// cells, so nothing is queued twice. A cell is queued only while unlit (rule 4 is about unlit
// cells); it may be lit by the time it is taken, which applyCell checks first. Every way out
// of a deduction, run()'s end or fail(), leaves both queues empty and the flags clear, so the
// next deduction may start from any state.
class Propagator {
public:
    explicit Propagator(const Layout &layout) : layout_(layout) {}

    // Queues every clue and every white cell, as at the start of a deduction.
    void queueAll(const State &state)
    {
        for (std::size_t c = 0; c < layout_.clues.size(); ++c)
            queueClue(static_cast<int>(c));
        for (int w = 0; w < layout_.whites; ++w)
            queueCell(state, w);
    }

    bool setLamp(State &state, int w)
    {
        if (state.mark[w] == Mark::lamp)
            return true;
        if (state.mark[w] == Mark::ruledOut)
            return fail();
        state.mark[w] = Mark::lamp;
        ++state.decided;
        ++state.lit[w];
        queueCluesOf(w);
        for (int i = layout_.seenStart[w]; i < layout_.seenStart[w + 1]; ++i) {
            const int s = layout_.seen[static_cast<std::size_t>(i)];
            ++state.lit[s];
            if (state.mark[s] == Mark::lamp)
                return fail();
            if (state.mark[s] == Mark::open)
                ruleOut(state, s);
        }
        return true;
    }

    bool ruleOut(State &state, int w)
    {
        if (state.mark[w] == Mark::ruledOut)
            return true;
        if (state.mark[w] == Mark::lamp)
            return fail();
        state.mark[w] = Mark::ruledOut;
        ++state.decided;
        queueCluesOf(w);
        queueCell(state, w);
        for (int i = layout_.seenStart[w]; i < layout_.seenStart[w + 1]; ++i)
            queueCell(state, layout_.seen[static_cast<std::size_t>(i)]);
        return true;
    }

    // Runs the rules until nothing changes; false on a contradiction (the queues are emptied).
    bool run(State &state)
    {
        while (!clueQueue_.empty() || !cellQueue_.empty()) {
            if (!clueQueue_.empty()) {
                const int c = clueQueue_.back();
                clueQueue_.pop_back();
                clueQueued_[static_cast<std::size_t>(c)] = false;
                if (!applyClue(state, layout_.clues[static_cast<std::size_t>(c)]))
                    return fail();
            } else {
                const int w = cellQueue_.back();
                cellQueue_.pop_back();
                cellQueued_[w] = false;
                if (!applyCell(state, w))
                    return fail();
            }
        }
        return true;
    }

    bool fail()
    {
        for (const int c : clueQueue_)
            clueQueued_[static_cast<std::size_t>(c)] = false;
        for (const int w : cellQueue_)
            cellQueued_[w] = false;
        clueQueue_.clear();
        cellQueue_.clear();
        return false;
    }

private:
    bool applyClue(State &state, const Layout::Clue &clue)
    {
        int lamps = 0;
        int opens = 0;
        for (int i = 0; i < clue.count; ++i) {
            const auto m = state.mark[clue.neighbours[static_cast<std::size_t>(i)]];
            lamps += m == Mark::lamp;
            opens += m == Mark::open;
        }
        if (lamps > clue.value || lamps + opens < clue.value)
            return false;
        if (opens == 0 || (lamps != clue.value && lamps + opens != clue.value))
            return true;
        const bool fill = lamps != clue.value;
        for (int i = 0; i < clue.count; ++i) {
            const int w = clue.neighbours[static_cast<std::size_t>(i)];
            if (state.mark[w] != Mark::open)
                continue;
            if (!(fill ? setLamp(state, w) : ruleOut(state, w)))
                return false;
        }
        return true;
    }

    bool applyCell(State &state, int w)
    {
        if (state.lit[w] > 0)
            return true;
        int candidates = 0;
        int last = -1;
        if (state.mark[w] == Mark::open) {
            ++candidates;
            last = w;
        }
        for (int i = layout_.seenStart[w]; i < layout_.seenStart[w + 1] && candidates < 2; ++i) {
            const int s = layout_.seen[static_cast<std::size_t>(i)];
            if (state.mark[s] == Mark::open) {
                ++candidates;
                last = s;
            }
        }
        if (candidates == 0)
            return false;
        return candidates > 1 || setLamp(state, last);
    }

    void queueClue(int c)
    {
        if (clueQueued_[static_cast<std::size_t>(c)])
            return;
        clueQueued_[static_cast<std::size_t>(c)] = true;
        clueQueue_.push_back(c);
    }

    void queueCluesOf(int w)
    {
        for (int i = 0; i < layout_.clueCount[w]; ++i)
            queueClue(layout_.cluesOf[w][static_cast<std::size_t>(i)]);
    }

    void queueCell(const State &state, int w)
    {
        if (cellQueued_[w] || state.lit[w] > 0)
            return;
        cellQueued_[w] = true;
        cellQueue_.push_back(w);
    }

    const Layout &layout_;
    std::vector<int> clueQueue_;
    std::vector<int> cellQueue_;
    std::array<bool, maxCells> cellQueued_{};
    std::array<bool, maxCells> clueQueued_{};  // at most one clue per cell
};

// ---- Counting solutions ----------------------------------------------------------------------

// A cell can be lit by itself and by the cells it sees: at most n - 1 in its column and n - 1
// in its row, so 2n - 1 lighters, below the 2 * maxBoardSize slots the search keeps for them.
constexpr std::size_t maxLighters = 2 * maxBoardSize;

class Counter {
public:
    Counter(const Layout &layout, int limit, Grid *solution)
        : layout_(layout), propagator_(layout), limit_(limit), solution_(solution)
    {
    }

    int count()
    {
        State start;
        propagator_.queueAll(start);
        search(start);
        return found_;
    }

private:
    void search(State &state)
    {
        if (!propagator_.run(state))
            return;
        // Branch on the unlit cell with the fewest open cells that could light it: one of them
        // is the first lamp (in list order) that lights it, which splits the cases cleanly.
        int best = -1;
        int bestCount = maxCells + 1;
        for (int w = 0; w < layout_.whites && bestCount > 2; ++w) {
            if (state.lit[w] > 0)
                continue;
            const int count = openLighters(state, w, nullptr);
            if (count < bestCount) {
                best = w;
                bestCount = count;
            }
        }
        if (best < 0) {
            record(state);
            return;
        }
        std::array<int, maxLighters> lighters{};
        const int count = openLighters(state, best, lighters.data());
        for (int i = 0; i < count && found_ < limit_; ++i) {
            State child = state;
            bool ok = true;
            for (int j = 0; j < i && ok; ++j)
                ok = propagator_.ruleOut(child, lighters[static_cast<std::size_t>(j)]);
            ok = ok && propagator_.setLamp(child, lighters[static_cast<std::size_t>(i)]);
            if (ok)
                search(child);
            else
                propagator_.fail();
        }
    }

    // The open cells that could light w (w itself first), written to out when given.
    int openLighters(const State &state, int w, int *out) const
    {
        int count = 0;
        if (state.mark[w] == Mark::open) {
            if (out)
                out[count] = w;
            ++count;
        }
        for (int i = layout_.seenStart[w]; i < layout_.seenStart[w + 1]; ++i) {
            const int s = layout_.seen[static_cast<std::size_t>(i)];
            if (state.mark[s] == Mark::open) {
                if (out)
                    out[count] = s;
                ++count;
            }
        }
        return count;
    }

    void record(const State &state)
    {
        if (found_++ > 0 || solution_ == nullptr)
            return;
        *solution_ = {};
        for (int w = 0; w < layout_.whites; ++w) {
            if (state.mark[w] == Mark::lamp)
                (*solution_)[layout_.cellX[w]][layout_.cellY[w]] = 1;
        }
    }

    const Layout &layout_;
    Propagator propagator_;
    int limit_;
    Grid *solution_;
    int found_ = 0;
};

}  // namespace

// ---- The public entry points ---------------------------------------------------------------

int countSolutions(const Puzzle &puzzle, int limit, Grid *solution)
{
    const Layout layout(puzzle);
    Counter counter(layout, limit < 1 ? 1 : limit, solution);
    return counter.count();
}

Grade gradeDeduction(const Puzzle &puzzle, bool allowOneLevel)
{
    const Layout layout(puzzle);
    Propagator propagator(layout);
    Grade grade;
    grade.whites = layout.whites;
    State state;
    propagator.queueAll(state);
    if (!propagator.run(state)) {
        grade.level = GradeLevel::noSolution;
        return grade;
    }
    grade.decided = state.decided;
    if (state.decided == layout.whites) {
        grade.level = GradeLevel::propagation;
        return grade;
    }
    grade.level = GradeLevel::beyond;
    if (!allowOneLevel || layout.whites == 0)
        return grade;

    int w = 0;
    for (int sinceProgress = 0; sinceProgress < layout.whites; ++sinceProgress) {
        if (state.mark[w] == Mark::open) {
            for (const bool assumeLamp : {true, false}) {
                State trial = state;
                const bool holds = (assumeLamp ? propagator.setLamp(trial, w)
                                               : propagator.ruleOut(trial, w))
                    && propagator.run(trial);
                if (holds)
                    continue;
                // The assumption led to a contradiction, so the cell is the other way round.
                const bool consistent = (assumeLamp ? propagator.ruleOut(state, w)
                                                    : propagator.setLamp(state, w))
                    && propagator.run(state);
                if (!consistent) {
                    propagator.fail();
                    grade.level = GradeLevel::noSolution;
                    grade.decided = state.decided;
                    return grade;
                }
                ++grade.probes;
                sinceProgress = -1;
                break;
            }
            grade.decided = state.decided;
            if (state.decided == layout.whites) {
                grade.level = GradeLevel::oneLevel;
                return grade;
            }
        }
        w = (w + 1) % layout.whites;
    }
    return grade;
}

std::string gradeText(const Grade &grade)
{
    switch (grade.level) {
    case GradeLevel::propagation:
        return "propagation";
    case GradeLevel::oneLevel:
        return "one-level (" + std::to_string(grade.probes) + (grade.probes == 1 ? " probe)" : " probes)");
    case GradeLevel::beyond:
        return "beyond one level (" + std::to_string(grade.decided) + " of "
            + std::to_string(grade.whites) + " cells)";
    case GradeLevel::noSolution:
        return "no solution";
    }
    return {};
}

}  // namespace lampiro::tools
