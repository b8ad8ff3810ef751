// A random source for tests that hands out exactly the draws a test scripts, in order,
// and fails the test on any draw of the wrong kind, range or number.
#pragma once

#include "logic/random.h"

#include <gtest/gtest.h>

#include <deque>

namespace lampiro::test {

class ScriptedRandom final : public RandomSource {
public:
    // The next draw must be nextInt(n) and returns value.
    ScriptedRandom &integer(int n, int value)
    {
        draws_.push_back({true, n, value, 0.0});
        return *this;
    }
    // The next draw must be nextReal() and returns value.
    ScriptedRandom &real(double value)
    {
        draws_.push_back({false, 0, 0, value});
        return *this;
    }

    int nextInt(int n) override
    {
        const Draw draw = take("nextInt(" + std::to_string(n) + ")");
        EXPECT_TRUE(draw.isInteger) << "expected nextReal(), got nextInt(" << n << ")";
        EXPECT_EQ(draw.range, n) << "nextInt drawn with the wrong range";
        return draw.integer;
    }
    double nextReal() override
    {
        const Draw draw = take("nextReal()");
        EXPECT_FALSE(draw.isInteger) << "expected nextInt(" << draw.range << "), got nextReal()";
        return draw.real;
    }

    bool used() const { return draws_.empty(); }
    std::size_t left() const { return draws_.size(); }

private:
    struct Draw {
        bool isInteger;
        int range;
        int integer;
        double real;
    };

    Draw take(const std::string &what)
    {
        if (draws_.empty()) {
            ADD_FAILURE() << "unscripted draw: " << what;
            // Ends any redraw loop under test: 0.0 and 0 are valid answers for every draw.
            return {true, 0, 0, 0.0};
        }
        const Draw draw = draws_.front();
        draws_.pop_front();
        return draw;
    }

    std::deque<Draw> draws_;
};

}  // namespace lampiro::test
