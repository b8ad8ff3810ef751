// The program icon: a stellated octahedron ray-cast face by face, lit from the upper left.
#include "pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>


namespace lampiro {
namespace {

struct Vec {
    double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec normalised(Vec a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

// Turns `v` about the unit axis `k` by `degrees` (Rodrigues).
Vec rotated(Vec v, Vec k, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return std::cos(a) * v + std::sin(a) * cross(k, v) + ((1 - std::cos(a)) * dot(k, v)) * k;
}

// Distance from (x, y) to the segment from a to b, in the view plane.
double segmentDistance(double x, double y, Vec a, Vec b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
}

struct Face {
    std::array<Vec, 3> corner; // tip first; view space: x right, y up, z toward the viewer
    std::array<double, 3> colour; // at the tip; the face darkens toward the crease at its base
};

// Eight spikes on a central octahedron: each spike's tip is a cube corner and its three
// outer faces lean on one octahedron face.
std::vector<Face> starFaces()
{
    // Camera: near a three-fold axis, so the outline is a six-pointed star, tipped enough to look solid.
    Vec forward = normalised({1, 1, 1});
    Vec up = normalised({1, 1, -2});
    const Vec tiltAxis = normalised(cross(up, forward));
    forward = rotated(forward, tiltAxis, -10.0);
    up = rotated(up, tiltAxis, -10.0);
    forward = rotated(forward, up, 12.0);
    const Vec right = cross(up, forward);
    auto view = [&](Vec p) { return Vec{dot(p, right), dot(p, up), dot(p, forward)}; };

    const Vec light = normalised({-0.55, 0.6, 0.58});
    const Vec halfway = normalised(light + Vec{0, 0, 1});

    std::vector<Face> faces;
    for (int octant = 0; octant < 8; ++octant) {
        const double sx = (octant & 1) ? 1 : -1;
        const double sy = (octant & 2) ? 1 : -1;
        const double sz = (octant & 4) ? 1 : -1;
        const Vec tip = view({sx, sy, sz});
        const std::array<Vec, 3> base{view({sx, 0, 0}), view({0, sy, 0}), view({0, 0, sz})};
        for (std::size_t i = 0; i < 3; ++i) {
            const Vec a = base[i];
            const Vec b = base[(i + 1) % 3];
            const Vec inside = base[(i + 2) % 3];
            Vec n = normalised(cross(a - tip, b - tip));
            if (dot(n, inside - tip) > 0)
                n = -1.0 * n;

            // Orange-brown: dark umber in shadow, warm orange where lit, a soft glint on the brightest faces.
            const double diffuse = std::max(0.0, dot(n, light));
            const double glint = std::pow(std::max(0.0, dot(n, halfway)), 24.0);
            const double shade = 0.28 + 0.85 * diffuse;
            auto channel = [&](double base, double lit) { return base * shade + lit * glint; };
            faces.push_back({{tip, a, b}, {channel(240, 110), channel(132, 100), channel(46, 70)}});
        }
    }
    return faces;
}

// The straight-alpha pixel of a premultiplied one, in integers: the toolkit's conversion uses an
// approximate reciprocal that rounds differently from one processor to the next. Each channel is
// c * 255 / alpha to the nearest level, halves down, as most halves fell when the icon was first
// drawn.
QRgb straightAlpha(long red, long green, long blue, long alpha)
{
    if (alpha == 0)
        return 0;
    auto channel = [&](long c) { return static_cast<int>((2 * c * 255 + alpha - 1) / (2 * alpha)); };
    return qRgba(channel(red), channel(green), channel(blue), static_cast<int>(alpha));
}

} // namespace

QImage drawIcon(int size)
{
    const std::vector<Face> faces = starFaces();

    // Fit the star's outline into the square with a small margin.
    double extent = 0;
    for (const Face &f : faces)
        for (const Vec &c : f.corner)
            extent = std::max({extent, std::abs(c.x), std::abs(c.y)});
    const double margin = size / 64.0 * 1.5;
    const double scale = (size / 2.0 - margin) / extent;
    // Ridges get a thin lighter line of the same width in icon pixels at every size.
    const double ridgeWidth = 0.5 * (size / 64.0) / scale;

    constexpr int samples = 8; // per axis and pixel: clean edges between faces and against the background
    QImage image(size, size, QImage::Format_ARGB32);
    for (int py = 0; py < size; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (px + (sx + 0.5) / samples - size / 2.0) / scale;
                    const double y = (size / 2.0 - py - (sy + 0.5) / samples) / scale;
                    const Face *nearest = nullptr;
                    double nearestZ = -1e9;
                    double nearestTip = 0;
                    for (const Face &f : faces) {
                        const Vec &p0 = f.corner[0];
                        const Vec &p1 = f.corner[1];
                        const Vec &p2 = f.corner[2];
                        const double area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
                        if (std::abs(area) < 1e-12)
                            continue;
                        const double w1 = ((x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (y - p0.y)) / area;
                        const double w2 = ((p1.x - p0.x) * (y - p0.y) - (x - p0.x) * (p1.y - p0.y)) / area;
                        const double w0 = 1 - w1 - w2;
                        if (w0 < 0 || w1 < 0 || w2 < 0)
                            continue;
                        const double z = w0 * p0.z + w1 * p1.z + w2 * p2.z;
                        if (z > nearestZ) {
                            nearestZ = z;
                            nearest = &f;
                            nearestTip = w0;
                        }
                    }
                    if (!nearest)
                        continue;
                    // A little darker toward the creases, so faces lying in one plane still read as separate spikes.
                    const double depth = 0.72 + 0.28 * nearestTip;
                    std::array<double, 3> c{};
                    for (std::size_t k = 0; k < 3; ++k)
                        c[k] = std::min(255.0, nearest->colour[k] * depth);
                    const Vec &tip = nearest->corner[0];
                    const double toRidge = std::min(segmentDistance(x, y, tip, nearest->corner[1]),
                                                    segmentDistance(x, y, tip, nearest->corner[2]));
                    if (toRidge < ridgeWidth) {
                        constexpr std::array<double, 3> shine{255, 214, 150};
                        for (std::size_t k = 0; k < 3; ++k)
                            c[k] += (shine[k] - c[k]) * 0.35;
                    }
                    r += c[0];
                    g += c[1];
                    b += c[2];
                    covered += 1;
                }
            }
            constexpr double n = samples * samples;
            line[px] = straightAlpha(std::lround(r / n), std::lround(g / n), std::lround(b / n),
                                     std::lround(covered * 255 / n));
        }
    }
    return image;
}

} // namespace lampiro
