// The wood tile: horizontal grain from functions whose period is the tile, so copies meet without a seam.
#include "pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace lampiro {
namespace {

constexpr double tau = 2.0 * std::numbers::pi;

// Allowed colour range and the average the board's background is meant to have.
constexpr std::array<int, 3> lowest{181, 123, 41};
constexpr std::array<int, 3> highest{239, 206, 140};
constexpr std::array<double, 3> wantedMean{210.0, 178.0, 94.0};

std::uint32_t mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Value noise on an nx x ny lattice over the unit square, wrapping at 1 in both directions.
double periodicNoise(double u, double v, int nx, int ny, std::uint32_t seed)
{
    const double fx = u * nx;
    const double fy = v * ny;
    const double cx = std::floor(fx);
    const double cy = std::floor(fy);
    auto corner = [&](double ix, double iy) {
        const int x = ((static_cast<int>(ix) % nx) + nx) % nx;
        const int y = ((static_cast<int>(iy) % ny) + ny) % ny;
        const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 73856093U
                                    ^ mix(static_cast<std::uint32_t>(y) * 19349663U ^ mix(seed)));
        return (h >> 8) / double(1U << 24);
    };
    auto smooth = [](double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); };
    const double sx = smooth(fx - cx);
    const double sy = smooth(fy - cy);
    const double top = corner(cx, cy) + (corner(cx + 1, cy) - corner(cx, cy)) * sx;
    const double bottom = corner(cx, cy + 1) + (corner(cx + 1, cy + 1) - corner(cx, cy + 1)) * sx;
    return top + (bottom - top) * sy;
}

struct Colour {
    double r, g, b;
};

// Light tan at the top of the scale, ochre in the middle, a brownish ochre for the grain lines.
Colour woodColour(double t)
{
    struct Stop {
        double at;
        Colour colour;
    };
    static constexpr Stop stops[] = {
        {0.00, {183, 126, 46}},  {0.30, {198, 152, 66}},  {0.55, {211, 179, 95}},
        {0.80, {225, 196, 120}}, {1.00, {237, 204, 136}},
    };
    t = std::clamp(t, 0.0, 1.0);
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        if (t <= stops[i].at) {
            const Stop &a = stops[i - 1];
            const Stop &b = stops[i];
            const double k = (t - a.at) / (b.at - a.at);
            return {a.colour.r + (b.colour.r - a.colour.r) * k, a.colour.g + (b.colour.g - a.colour.g) * k,
                    a.colour.b + (b.colour.b - a.colour.b) * k};
        }
    }
    return stops[std::size(stops) - 1].colour;
}

// The wood at (u, v) of the unit tile; every term has a whole number of periods across it.
Colour woodAt(double u, double v)
{
    // Gently wavering lines, nearly level as in a plain-sawn board.
    const double warp = 0.010 * std::sin(tau * (u + 0.13)) + 0.006 * std::sin(tau * (2 * u + v) + 1.7)
                        + 0.012 * (periodicNoise(u, v, 3, 2, 1) - 0.5);
    const double w = v + warp;

    // Growth rings: light early wood darkening slowly into late wood, then a sharp edge.
    const double phase = 6 * w + 0.45 * periodicNoise(0, w, 1, 8, 5);
    const double ring = phase - std::floor(phase);
    const double late = std::pow(ring, 5.0);

    // Fine fibres: streaks a quarter of the tile long, one pixel high.
    const double fibre = periodicNoise(u, w, 4, 96, 2) + 0.5 * periodicNoise(u, w, 8, 192, 3) - 0.75;
    const double t = 0.64 - 0.50 * late + 0.34 * fibre + 0.05 * std::sin(tau * 2 * w);

    Colour c = woodColour(t);
    // Some stretches lean toward light orange, others toward plain tan.
    const double tint = (periodicNoise(u, v, 2, 3, 4) - 0.5) * 1.4 + 0.3 * std::sin(tau * (u + 2 * v));
    c.r += 5 * tint;
    c.g -= 7 * tint;
    c.b -= 12 * tint;
    return c;
}

} // namespace

QImage drawWood(int size)
{
    constexpr int samples = 4; // per axis and pixel, so fine grain averages instead of aliasing
    std::vector<Colour> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Colour c = woodAt((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            constexpr double n = samples * samples;
            pixels[static_cast<std::size_t>(y) * size + x] = {sum.r / n, sum.g / n, sum.b / n};
        }
    }

    // Nudge the whole tile onto the wanted average; clamping can pull it off again, so repeat a few times.
    std::array<double, 3> shift{0, 0, 0};
    QImage image(size, size, QImage::Format_RGB32);
    for (int round = 0; round < 8; ++round) {
        std::array<double, 3> total{0, 0, 0};
        for (int y = 0; y < size; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size; ++x) {
                const Colour &c = pixels[static_cast<std::size_t>(y) * size + x];
                const double channel[3] = {c.r, c.g, c.b};
                int value[3];
                for (int k = 0; k < 3; ++k) {
                    value[k] = std::clamp(static_cast<int>(std::lround(channel[k] + shift[k])), lowest[k], highest[k]);
                    total[k] += value[k];
                }
                line[x] = qRgb(value[0], value[1], value[2]);
            }
        }
        for (int k = 0; k < 3; ++k)
            shift[k] += wantedMean[k] - total[k] / (double(size) * size);
    }
    return image;
}

} // namespace lampiro
