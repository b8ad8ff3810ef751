// The game's random generator: ranges, repeatability and the clock seed.
#include "logic/random.h"

#include <gtest/gtest.h>

#include <set>

namespace lampiro::test {
namespace {

TEST(StandardRandom, DrawsStayInRangeAndCoverIt)
{
    // The fixed seed makes every run draw the same numbers, so the coverage check below cannot
    // fail by chance on one run and pass on the next.
    StandardRandom random(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.nextInt(11);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 11);
        seen.insert(value);
        const double real = random.nextReal();
        ASSERT_GE(real, 0.0);
        ASSERT_LT(real, 1.0);
    }
    EXPECT_EQ(seen.size(), 11u);
    // A bound of 1 leaves 0 as the only value below it.
    EXPECT_EQ(random.nextInt(1), 0);
}

TEST(StandardRandom, SameSeedSameDraws)
{
    StandardRandom a(7), b(99);
    // Reseeding must discard the state built from 99.
    b.seed(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.nextInt(1000), b.nextInt(1000));
        EXPECT_EQ(a.nextReal(), b.nextReal());
    }
}

TEST(StandardRandom, ClockSeedIsAMillisecondOfTheDay)
{
    // 24 * 60 * 60 * 1000 is 86,400,000, so the last valid value is 86,399,999.
    EXPECT_LT(utcMillisecondsOfDay(), 86'400'000u);
}

}  // namespace
}  // namespace lampiro::test
