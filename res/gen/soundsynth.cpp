/*
 * Builds every sound in memory as a vector of doubles at SoundSynth::rate samples per second.
 * tone, knock and glide add onto an existing buffer rather than overwrite it, so voices layer
 * freely. effect picks a recipe by name, sizes a silent buffer, places the voices at their start
 * times, then normalise scales the peak and fades the ends. wav then turns the result into 16-bit
 * PCM, and wav16 wraps that in a 44-byte RIFF header. rain takes its own path so its loop has no
 * seam, and random parts are seeded with fixed numbers.
 */
#include "soundsynth.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "noise.h"

namespace {

using Buffer = std::vector<double>;

// The sample count truncates: 0.16 s gives 3528 zeros. Every voice stops at the buffer's end, so
// this length also cuts off any sound that runs past it.
Buffer silence(double seconds) {
    return Buffer(size_t(seconds * SoundSynth::rate), 0.0);
}

// A plucked or struck tone with a few harmonics and an exponential decay.
void tone(Buffer& b, double at, double freq, double length, double volume, double decay,
          double bright = 0.3) {
    const int start = int(at * SoundSynth::rate), n = int(length * SoundSynth::rate);
    // The loop stops at the buffer end, so a note placed too late is cut short rather than written
    // out of range.
    for (int i = 0; i < n && start + i < int(b.size()); ++i) {
        const double t = double(i) / SoundSynth::rate;
        // A 5 ms linear attack, about 110 samples, keeps the onset from clicking.
        const double attack = std::min(1.0, t / 0.005);
        const double env = attack * std::exp(-t * decay);
        const double w = 2 * M_PI * freq * t;
        // The second harmonic is multiplied by the decay once more, so it fades twice as fast as
        // the fundamental and the tone mellows as it rings.
        b[start + i] += volume * env *
                        (std::sin(w) + bright * std::sin(2 * w) * std::exp(-t * decay) +
                         bright * 0.4 * std::sin(3 * w));
    }
}

// A wooden knock: a short low thump and a click of filtered noise.
void knock(Buffer& b, double at, double pitch, double volume, uint32_t seed) {
    Rng rng(seed);
    const int start = int(at * SoundSynth::rate);
    double lp = 0;
    // Runs for rate / 8 = 2756 samples, about 0.125 s.
    for (int i = 0; i < SoundSynth::rate / 8 && start + i < int(b.size()); ++i) {
        const double t = double(i) / SoundSynth::rate;
        // A one-pole low-pass over random values: each step moves lp 35% of the way toward the new
        // value, which softens raw noise into a click.
        lp += 0.35 * (rng.range(-1, 1) - lp);
        // The thump decays at 45 per second and the click at 160. At 20 ms they have fallen to
        // about 0.41 and 0.04 of their start.
        b[start + i] += volume * (0.6 * std::sin(2 * M_PI * pitch * t) * std::exp(-t * 45) +
                                  0.7 * lp * std::exp(-t * 160));
    }
}

void glide(Buffer& b, double at, double f0, double f1, double length, double volume) {
    const int start = int(at * SoundSynth::rate), n = int(length * SoundSynth::rate);
    double phase = 0;
    for (int i = 0; i < n && start + i < int(b.size()); ++i) {
        const double t = double(i) / n;
        // Phase is accumulated sample by sample rather than computed as frequency times time, so
        // the sweep from f0 to f1 has no jumps.
        phase += 2 * M_PI * (f0 + (f1 - f0) * t) / SoundSynth::rate;
        // sin(πt) starts and ends at zero, so the glide fades in and out. Since t * length is the
        // seconds elapsed, the second factor is a 6 Hz wobble of ±30%.
        const double env = std::sin(M_PI * t) * (1 + 0.3 * std::sin(2 * M_PI * 6 * t * length));
        b[start + i] += volume * env * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
}

void normalise(Buffer& b, double peak) {
    // Starting at 1e-9 keeps an all-zero buffer from dividing by zero; such a buffer stays silent.
    double m = 1e-9;
    for (double v : b) m = std::max(m, std::abs(v));
    for (double& v : b) v *= peak / m;
    // Short fades keep the ends free of clicks.
    const int fade = std::min<int>(b.size() / 4, SoundSynth::rate / 200);
    // The fade is rate / 200 = 110 samples (5 ms), but never more than a quarter of the buffer, so
    // the two ramps cannot overlap.
    for (int i = 0; i < fade; ++i) {
        b[i] *= double(i) / fade;
        b[b.size() - 1 - i] *= double(i) / fade;
    }
}

double note(int semitonesFromA4) {
    // Equal temperament around 440 Hz: note(3) ≈ 523.3 Hz and note(-12) = 220 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace

QByteArray SoundSynth::wav16(const std::vector<int16_t>& samples, int sampleRate) {
    QByteArray out;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const quint32 dataBytes = quint32(samples.size() * 2);
    out += "RIFF";
    // The RIFF size counts everything after this field, that is the 36 remaining header bytes plus
    // the data. For 1000 samples it is 2036.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    // A 16-byte fmt chunk: format 1 (PCM), one channel, the sample rate, a byte rate of rate * 2,
    // block align 2 and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    // The cast to quint16 keeps the bit pattern, so negative samples are written in two's
    // complement.
    for (int16_t s : samples) u16(quint16(s));
    return out;
}

QByteArray SoundSynth::wav(const std::vector<double>& samples) {
    std::vector<int16_t> s;
    s.reserve(samples.size());
    // Values beyond ±1 are clamped rather than wrapped. Scaling by 32767 maps -1 to -32767, so
    // -32768 never occurs.
    for (double v : samples) s.push_back(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    return wav16(s, rate);
}

QByteArray SoundSynth::effect(const QString& name) {
    Buffer b;
    if (name == "WHod") {
        b = silence(0.16);
        knock(b, 0, 320, 1.0, 11);
    } else if (name == "WRub") {
        // A capture: two quick knocks, the second harder, and a short sweep.
        b = silence(0.32);
        knock(b, 0, 300, 0.7, 21);
        knock(b, 0.09, 220, 1.0, 22);
        glide(b, 0.12, 900, 300, 0.18, 0.15);
    } else if (name == "WWin") {
        b = silence(1.5);
        const int arp[] = {3, 7, 10, 15};  // C E G C
        // The arpeggio notes start 0.13 s apart (0, 0.13, 0.26, 0.39), then all four sound
        // together at 0.6 s.
        for (int i = 0; i < 4; ++i) tone(b, i * 0.13, note(arp[i]), 1.0, 0.5, 3.5);
        for (int i : {3, 7, 10, 15}) tone(b, 0.6, note(i), 0.9, 0.3, 2.5);
    } else if (name == "WBad") {
        b = silence(1.4);
        const int down[] = {7, 6, 5, 1};
        // One octave down: down[0] - 12 = -5 gives about 329.6 Hz, and the notes fall 0.25 s
        // apart.
        for (int i = 0; i < 4; ++i) tone(b, i * 0.25, note(down[i] - 12), 0.6, 0.6, 4.0, 0.5);
    } else if (name == "STop10Y") {
        // A short fanfare.
        b = silence(1.6);
        const double at[] = {0, 0.12, 0.24, 0.42, 0.62};
        const int pitch[] = {-2, -2, -2, 5, 10};
        for (int i = 0; i < 5; ++i)
            tone(b, at[i], note(pitch[i]), i == 4 ? 1.0 : 0.2, 0.5, i == 4 ? 2.5 : 12, 0.6);
        for (int i : {5, 10, 14}) tone(b, 0.62, note(i), 0.9, 0.25, 2.5, 0.6);
    } else if (name == "STop10N") {
        // A falling "wah-wah".
        b = silence(1.3);
        glide(b, 0.0, note(0), note(-1), 0.35, 0.6);
        glide(b, 0.38, note(-2), note(-3), 0.35, 0.6);
        glide(b, 0.76, note(-4), note(-9), 0.5, 0.6);
    } else if (name == "SMessage") {
        b = silence(0.7);
        tone(b, 0, note(14), 0.5, 0.6, 6, 0.2);
        tone(b, 0.16, note(10), 0.5, 0.6, 6, 0.2);
    } else if (name == "WAbout") {
        // A harp-like glissando over a soft chord.
        b = silence(2.4);
        const int scale[] = {-9, -7, -5, -4, -2, 0, 3, 5, 7, 8, 10, 12, 15};
        for (int i = 0; i < 13; ++i) tone(b, i * 0.07, note(scale[i]), 1.4, 0.3, 2.2, 0.2);
        for (int i : {-9, -5, -2, 3}) tone(b, 0.95, note(i), 1.4, 0.2, 1.5, 0.2);
    }
    // A name that matches no branch leaves b empty and returns an empty QByteArray instead of a
    // WAV.
    if (b.empty()) return {};
    normalise(b, 0.85);
    return wav(b);
}

QByteArray SoundSynth::rain(double seconds) {
    const int n = int(seconds * rate);
    Buffer loop(n, 0.0);
    // Periodic noise filtered twice round the loop: the second pass starts from the state the
    // end leaves, so the loop has no seam.
    Rng rng(2024);
    Buffer white(n);
    for (double& v : white) v = rng.range(-1, 1);
    double lp1 = 0, lp2 = 0, hp = 0, prev = 0;
    // The first pass only warms the filter states. The second writes output starting from the
    // state the loop's end leaves behind.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            lp1 += 0.25 * (white[i] - lp1);
            lp2 += 0.08 * (white[i] - lp2);
            const double band = lp1 - lp2 * 0.6;
            // band is the difference of two low-passes. hp then strips slow drift with a one-pole
            // high-pass whose pole is 0.97.
            hp = 0.97 * (hp + band - prev);
            prev = band;
            if (pass == 1) loop[i] = 0.5 * hp + 0.35 * lp2;
        }
    }
    // Drops: short bright ticks, wrapped round the end.
    for (int d = 0; d < int(seconds * 55); ++d) {
        // There are seconds * 55 drops, each rate / 60 = 367 samples long. The index wraps modulo
        // n, so a drop near the end continues at the start.
        const int at = int(rng.uniform() * n);
        const double f = rng.range(1800, 4200), vol = rng.range(0.05, 0.3);
        for (int i = 0; i < rate / 60; ++i) {
            const double t = double(i) / rate;
            loop[(at + i) % n] += vol * std::sin(2 * M_PI * f * t) * std::exp(-t * 400);
        }
    }
    // The peak is scaled to 0.7 here instead of calling normalise, whose end fades would dip at
    // the loop's join.
    double m = 1e-9;
    for (double v : loop) m = std::max(m, std::abs(v));
    for (double& v : loop) v *= 0.7 / m;
    return wav(loop);
}
