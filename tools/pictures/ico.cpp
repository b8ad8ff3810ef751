// The Windows icon file: the drawn icon reduced to 256 colours with a transparency mask.
#include "pictures.h"

#include <QtEndian>

#include <algorithm>
#include <map>
#include <vector>

namespace lampiro {
namespace {

// Turns an image into a single-image Windows icon with one palette byte per pixel and a one-bit
// mask. encodeIco counts the opaque colours, medianCut condenses that histogram to at most 255
// palette colours, and nearest ties each counted colour to a palette entry before the headers,
// palette, colour rows and mask rows are appended in that order. One opacity test decides which
// pixels are counted, indexed and masked, so each colour looked up while writing rows was counted
// earlier.
struct Shade {
    QRgb colour;
    long count;
};

int channel(QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); }

// The box must not be empty, since both extremes are dereferenced. Equal ranges go to the earlier
// channel: red, then green, then blue.
int widestChannel(const std::vector<Shade> &box, int *range)
{
    int best = 0;
    *range = -1;
    for (int k = 0; k < 3; ++k) {
        const auto [lo, hi] = std::minmax_element(box.begin(), box.end(), [k](const Shade &a, const Shade &b) {
            return channel(a.colour, k) < channel(b.colour, k);
        });
        const int r = channel(hi->colour, k) - channel(lo->colour, k);
        if (r > *range) {
            *range = r;
            best = k;
        }
    }
    return best;
}

// Median cut in integers only, with every tie broken by a fixed order, so the palette is the
// same on every compiler and machine.
std::vector<QRgb> medianCut(const std::map<QRgb, long> &histogram, std::size_t wanted)
{
    std::vector<std::vector<Shade>> boxes(1);
    for (const auto &[colour, count] : histogram)
        boxes.front().push_back({colour, count});
    // Happens when no pixel is opaque; averaging the empty box would divide by zero.
    if (boxes.front().empty())
        return {};
    while (boxes.size() < wanted) {
        std::size_t pick = boxes.size();
        int pickRange = 0;
        int pickChannel = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int range = 0;
            const int k = widestChannel(boxes[i], &range);
            // The strict comparison lets the earliest box win a tie.
            if (boxes[i].size() > 1 && range > pickRange) {
                pick = i;
                pickRange = range;
                pickChannel = k;
            }
        }
        if (pick == boxes.size())
            break; // every box holds one colour: the palette is exact
        std::vector<Shade> &box = boxes[pick];
        const int k = pickChannel;
        // Colours are unique map keys, so comparing the whole value on a tie leaves no order to
        // std::sort's choice.
        std::sort(box.begin(), box.end(), [k](const Shade &a, const Shade &b) {
            return channel(a.colour, k) != channel(b.colour, k) ? channel(a.colour, k) < channel(b.colour, k)
                                                                : a.colour < b.colour;
        });
        long total = 0;
        for (const Shade &s : box)
            total += s.count;
        long seen = 0;
        std::size_t cut = 0;
        // Stops at the shade that brings the running count to half the pixels, yet leaves at least
        // one shade above the cut. Counts 5, 1, 1, 1 cut after the first shade; 1, 1, 1, 5 after
        // the third.
        while (cut + 2 < box.size() && (seen += box[cut].count) * 2 < total)
            ++cut;
        // Copied out before the resize drops these shades; push_back may then move the boxes, so
        // the box reference must not be used after it.
        std::vector<Shade> upper(box.begin() + static_cast<std::ptrdiff_t>(cut + 1), box.end());
        box.resize(cut + 1);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const std::vector<Shade> &box : boxes) {
        long sum[3] = {0, 0, 0};
        long total = 0;
        for (const Shade &s : box) {
            for (int k = 0; k < 3; ++k)
                sum[k] += channel(s.colour, k) * s.count;
            total += s.count;
        }
        // Pixel-weighted mean, rounded by adding half the total: three pixels at 10 and one at 21
        // give (51 + 2) / 4 = 13.
        palette.push_back(qRgb(int((sum[0] + total / 2) / total), int((sum[1] + total / 2) / total),
                               int((sum[2] + total / 2) / total)));
    }
    return palette;
}

// Compares squared RGB distances from entry first onward; the lowest index wins a tie.
int nearest(const std::vector<QRgb> &palette, QRgb c, int first)
{
    int best = first;
    long bestDistance = -1;
    for (int i = first; i < int(palette.size()); ++i) {
        long d = 0;
        for (int k = 0; k < 3; ++k) {
            const long step = channel(palette[std::size_t(i)], k) - channel(c, k);
            d += step * step;
        }
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void put16(QByteArray &out, int v)
{
    char bytes[2];
    qToLittleEndian<quint16>(quint16(v), bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, int v)
{
    char bytes[4];
    qToLittleEndian<quint32>(quint32(v), bytes);
    out.append(bytes, 4);
}

} // namespace

QByteArray encodeIco(const QImage &icon)
{
    const QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // The mask knows only on and off, so alpha 127 becomes transparent and 128 solid.
    auto opaque = [&](int x, int y) { return qAlpha(image.pixel(x, y)) >= 128; };

    // Entry 0 stays black for the transparent pixels: with the mask bit set, black leaves the
    // screen as it is.
    std::map<QRgb, long> histogram;
    // Forcing alpha to 255 merges pixels that differ only in alpha; the row lookup below must form
    // its key the same way.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (opaque(x, y))
                ++histogram[image.pixel(x, y) | 0xff000000u];
    std::vector<QRgb> palette{qRgb(0, 0, 0)};
    for (QRgb c : medianCut(histogram, 255))
        palette.push_back(c);
    std::map<QRgb, int> index;
    for (const auto &entry : histogram)
        index[entry.first] = nearest(palette, entry.first, 1);
    // Padding follows the matching, so no colour is mapped to a filler entry.
    palette.resize(256, qRgb(0, 0, 0));

    // Rows are stored bottom up, each padded to four bytes; the mask follows the colour rows.
    const int colourStride = (w + 3) / 4 * 4;
    // One bit per pixel, rounded up to whole bytes, then to four: width 48 needs 6 bytes and takes
    // 8.
    const int maskStride = ((w + 7) / 8 + 3) / 4 * 4;
    const int bitmapSize = 40 + 256 * 4 + (colourStride + maskStride) * h;

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, 1); // one image
    // 256 does not fit in a byte; the format writes it as 0.
    out.append(char(w >= 256 ? 0 : w)).append(char(h >= 256 ? 0 : h));
    out.append(char(0)); // 0: 256 colours or more
    out.append(char(0));
    put16(out, 1);  // planes
    put16(out, 8);  // bits per pixel
    put32(out, bitmapSize);
    // The bitmap starts after the 6-byte file header and one 16-byte directory entry.
    put32(out, 6 + 16);

    put32(out, 40);
    put32(out, w);
    put32(out, 2 * h); // colour rows and mask rows together
    put16(out, 1);
    put16(out, 8);
    put32(out, 0); // uncompressed
    put32(out, (colourStride + maskStride) * h);
    put32(out, 0);
    put32(out, 0);
    put32(out, 256);
    put32(out, 0);
    for (QRgb c : palette)
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(0));
    // Transparent pixels keep the fill value, index 0.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < w; ++x)
            if (opaque(x, y))
                row[x] = char(index.at(image.pixel(x, y) | 0xff000000u));
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < w; ++x)
            if (!opaque(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

} // namespace lampiro
