// The program's single source of random draws, behind an interface that tests can script.
#pragma once

#include <cstdint>
#include <random>

namespace lampiro {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0 .. n - 1; needs n >= 1.
    virtual int nextInt(int n) = 0;
    // A uniform real in [0, 1).
    virtual double nextReal() = 0;
};

// The generator the game plays with: a Mersenne Twister, seeded once.
class StandardRandom final : public RandomSource {
public:
    explicit StandardRandom(std::uint32_t seed = 0) : engine_(seed) {}
    void seed(std::uint32_t value) { engine_.seed(value); }
    int nextInt(int n) override;
    double nextReal() override;

private:
    std::mt19937_64 engine_;
};

// The seed the game starts from: the UTC time of day in milliseconds,
// ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds.
std::uint32_t utcMillisecondsOfDay();

}  // namespace lampiro
