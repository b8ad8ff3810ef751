// How well the text in a part of a picture stands out from what is behind it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

namespace lampiro::test {

// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 for
// equal colours up to 21 for black on white; 4.5 is their least for ordinary text.
inline double contrastRatio(QRgb a, QRgb b)
{
    auto luminance = [](QRgb rgb) {
        auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

struct TextContrast {
    QRgb background = 0;  // the area's commonest colour
    QRgb text = 0;        // the colour that stands out most from it
    double ratio = 1;     // their contrast ratio
    int strokes = 0;      // pixels that stand out at least 3:1, the glyphs' cores
};

inline void PrintTo(const TextContrast &contrast, std::ostream *out)
{
    *out << "text #" << std::hex << (contrast.text & 0xffffff) << " on #" << (contrast.background & 0xffffff)
         << std::dec << ", ratio " << contrast.ratio << ", " << contrast.strokes << " pixels at 3:1 or more";
}

// Text drawn with antialiasing has fully covered pixels in every stem, so the strongest pixel
// is the text's own colour.
inline TextContrast textContrast(const QImage &picture, const QRect &area)
{
    const QImage part = picture.copy(area).convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ++counts[part.pixel(x, y)];
    TextContrast result;
    if (counts.empty())
        return result;
    result.background = std::max_element(counts.begin(), counts.end(),
                                         [](const auto &a, const auto &b) { return a.second < b.second; })->first;
    result.text = result.background;
    for (const auto &[colour, count] : counts) {
        const double ratio = contrastRatio(colour, result.background);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.text = colour;
        }
        if (ratio >= 3)
            result.strokes += count;
    }
    return result;
}

// Legible: at least 4.5:1, with enough such pixels to make up a word.
inline bool legible(const TextContrast &contrast)
{
    return contrast.ratio >= 4.5 && contrast.strokes >= 20;
}

}  // namespace lampiro::test
