/*
 * Encodes a list of images as a looping GIF89a animation with one shared 256-entry colour table.
 * Every opaque pixel of all frames is first counted in a bucket by its 15-bit colour. The 255
 * busiest buckets become palette entries at their average colour, and index 255 is reserved for
 * transparency. Each frame is then mapped through indexOf, compressed by lzw, packed by BitWriter
 * and split into data sub-blocks. The list must not be empty and all frames are expected to share
 * the first frame's size, which sets the width and height.
 */
#include "gifwriter.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

constexpr int transparentIndex = 255;

// Keeps the top five bits of each channel, so (255, 128, 0) becomes (31 << 10) | (16 << 5) | 0 =
// 32256, one of 32768 buckets.
int key15(QRgb c) {
    return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
}

class BitWriter {
  public:
    // New code bits go above those still pending, and whole bytes leave from the bottom, so codes
    // are packed least significant bit first. At most 7 bits stay pending between calls, so a
    // 12-bit code never needs more than 19 bits of the accumulator.
    void put(int code, int bits) {
        acc_ |= uint32_t(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            bytes_.push_back(char(acc_ & 0xff));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray finish() {
        if (count_ > 0) bytes_.push_back(char(acc_ & 0xff));
        return bytes_;
    }

  private:
    QByteArray bytes_;
    uint32_t acc_ = 0;
    int count_ = 0;
};

// This is LZW with 8-bit roots: 256 clears, 257 ends, new strings start at 258 and codes begin 9
// bits wide. A string's key is its prefix code shifted left 8 bits plus the next pixel, which fits
// because codes stay below 4096.
QByteArray lzw(const std::vector<uint8_t>& pixels) {
    const int clear = 256, eoi = 257;
    BitWriter out;
    int codeSize = 9, next = 258;
    std::unordered_map<uint32_t, int> dict;
    out.put(clear, codeSize);
    int prefix = -1;
    for (uint8_t px : pixels) {
        if (prefix < 0) {
            prefix = px;
            continue;
        }
        const uint32_t key = (uint32_t(prefix) << 8) | px;
        const auto it = dict.find(key);
        if (it != dict.end()) {
            prefix = it->second;
            continue;
        }
        out.put(prefix, codeSize);
        if (next < 4096) {
            dict.emplace(key, next);
            // When the code just assigned reaches 512, 1024 or 2048, later codes grow one bit
            // wider, stopping at 12.
            if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
            ++next;
        } else {
            // Once 4096 codes are in use, a clear code is written at the current width, and the
            // table, width and next code restart as at the beginning.
            out.put(clear, codeSize);
            dict.clear();
            codeSize = 9;
            next = 258;
        }
        prefix = px;
    }
    if (prefix >= 0) out.put(prefix, codeSize);
    out.put(eoi, codeSize);
    return out.finish();
}

void u16(QByteArray& b, int v) {
    b.push_back(char(v & 0xff));
    b.push_back(char((v >> 8) & 0xff));
}

}  // namespace

QByteArray GifWriter::encode(const std::vector<QImage>& framesIn, int delay) {
    std::vector<QImage> frames;
    for (const QImage& f : framesIn) frames.push_back(f.convertToFormat(QImage::Format_ARGB32));
    const int w = frames.front().width(), h = frames.front().height();

    // The palette: the most used colours (15-bit buckets), in a fixed order for equal counts.
    std::vector<std::array<uint64_t, 4>> sums(32768, {0, 0, 0, 0});
    for (const QImage& f : frames)
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if (qAlpha(line[x]) < 128) continue;
                auto& s = sums[key15(line[x])];
                s[0] += qRed(line[x]);
                s[1] += qGreen(line[x]);
                s[2] += qBlue(line[x]);
                s[3] += 1;
            }
        }
    std::vector<int> used;
    for (int k = 0; k < 32768; ++k)
        if (sums[k][3]) used.push_back(k);
    std::stable_sort(used.begin(), used.end(),
                     [&](int a, int b) { return sums[a][3] > sums[b][3]; });
    if (used.size() > 255) used.resize(255);
    std::vector<QRgb> palette;
    for (int k : used) {
        const auto& s = sums[k];
        palette.push_back(qRgb(int(s[0] / s[3]), int(s[1] / s[3]), int(s[2] / s[3])));
    }
    std::vector<int> lookup(32768, -1);
    // Picks the palette entry nearest by squared distance, weighting green 4, red 3 and blue 2.
    // The answer is cached per 15-bit bucket, so every colour in a bucket maps to the entry chosen
    // for the first one seen.
    auto indexOf = [&](QRgb c) {
        int& slot = lookup[key15(c)];
        if (slot >= 0) return slot;
        int best = 0;
        long bestD = -1;
        for (size_t i = 0; i < palette.size(); ++i) {
            const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                       db = qBlue(c) - qBlue(palette[i]);
            const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best = int(i);
            }
        }
        slot = best;
        return best;
    };

    QByteArray gif = "GIF89a";
    u16(gif, w);
    u16(gif, h);
    gif.push_back(char(0xF7));  // global table of 256 entries
    gif.push_back(char(transparentIndex));
    gif.push_back(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[i] : qRgb(0, 0, 0);
        gif.push_back(char(qRed(c)));
        gif.push_back(char(qGreen(c)));
        gif.push_back(char(qBlue(c)));
    }
    // This is the NETSCAPE2.0 application extension with loop count 0, which makes players repeat
    // the animation forever.
    gif += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& f : frames) {
        // Graphic control: dispose to background, transparent index set.
        gif += QByteArray("\x21\xF9\x04\x09", 4);
        u16(gif, delay);
        gif.push_back(char(transparentIndex));
        gif.push_back(char(0));
        gif.push_back(char(0x2C));
        u16(gif, 0);
        u16(gif, 0);
        u16(gif, w);
        u16(gif, h);
        gif.push_back(char(0));
        std::vector<uint8_t> px;
        px.reserve(size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < w; ++x)
                px.push_back(qAlpha(line[x]) < 128 ? transparentIndex : uint8_t(indexOf(line[x])));
        }
        gif.push_back(char(8));
        const QByteArray data = lzw(px);
        // The compressed data goes out in sub-blocks of at most 255 bytes, each led by its length,
        // and a zero byte ends the frame. For example, 600 bytes become blocks of 255, 255 and 90.
        for (int i = 0; i < data.size(); i += 255) {
            const int n = std::min<int>(255, data.size() - i);
            gif.push_back(char(n));
            gif += data.mid(i, n);
        }
        gif.push_back(char(0));
    }
    gif.push_back(char(0x3B));
    return gif;
}
