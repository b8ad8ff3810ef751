// The game's own generator with its draws counted, for tests that check how many games and
// hints an input started: every new game takes exactly three real draws (its symmetry).
#pragma once

#include "logic/random.h"

#include <cstdint>

namespace lampiro::test {

class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(std::uint32_t seed) : random_(seed) {}
    int nextInt(int n) override
    {
        ++integers;
        return random_.nextInt(n);
    }
    double nextReal() override
    {
        ++reals;
        return random_.nextReal();
    }
    int newGames() const { return reals / 3; }

    int integers = 0;
    int reals = 0;

private:
    StandardRandom random_;
};

}  // namespace lampiro::test
