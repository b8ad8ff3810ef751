// The game's random generator and its clock seed.
#include "random.h"

#include <chrono>

namespace lampiro {

int StandardRandom::nextInt(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

double StandardRandom::nextReal()
{
    // 53 random bits scaled by 2^-53: never 1.0, unlike some uniform_real_distribution builds.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::uint32_t utcMillisecondsOfDay()
{
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const auto sinceMidnight = now - floor<days>(now);
    return static_cast<std::uint32_t>(sinceMidnight.count());
}

}  // namespace lampiro
