// The generator's instruments and effects. Everything is additive synthesis kept below 10 kHz, so nothing
// aliases at 22050 Hz.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace audiogen {
namespace {
// Turns notes into sound by adding and finishes the result in place. Each instrument hands a
// function of time to Render, which shapes it and sums it into the shared Buffer, so notes may
// overlap and come in any order. Echo and Reverb keep the buffer's length, so it must already have
// room for their tails. FoldLoop or TrimTail then settles the length, and Normalise sets the
// level, since the summing itself never limits it.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kTop = 9500;  // highest partial kept

/// Smooth rise over `attack` seconds and smooth fall over `release` seconds after `length`.
double Shape(double t, double attack, double length, double release) {
    // The release multiplies the attack instead of replacing it, so a note shorter than its attack
    // fades from the level it had reached. With attack 0.6 and length 0.3, the fall starts from
    // 0.5.
    double a = 1;
    if (t < attack) a = 0.5 - 0.5 * std::cos(kPi * t / attack);
    if (t > length) a *= t >= length + release ? 0 : 0.5 + 0.5 * std::cos(kPi * (t - length) / release);
    return a;
}

/// Adds `voice(t)` for the note's span, shaped by the attack and release and scaled by its velocity.
template <class Voice>
void Render(Buffer& out, const Note& n, double attack, double release, Voice voice) {
    // The start becomes an unsigned index, so it must not be negative. A Bell at 0.5 s lasting 1 s
    // begins at sample 11025 and covers 1.25 s, or 27563 samples with its release.
    const auto first = std::size_t(std::lround(n.start * kRate));
    const auto count = std::size_t(std::ceil((n.length + release) * kRate));
    // Grows the buffer only when the note runs past its end; samples already there are kept and
    // added to.
    if (out.size() < first + count) out.resize(first + count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        out[first + i] += n.velocity * Shape(t, attack, n.length, release) * voice(t);
    }
}

/// Decay times shrink for higher notes, as on real instruments.
double PitchScale(double freq, double power) {
    // The scale is 1 at 261.63 Hz and above 1 for lower notes. With power 0.5, a note two octaves
    // higher decays in half the time.
    return std::pow(261.63 / freq, power);
}

/// A fixed pseudo-random phase for partial `k` of voice `v`, so the pad's saws do not line up.
double Phase(int v, int k) {
    const std::uint32_t h = std::uint32_t(v * 73856093) ^ std::uint32_t(k * 19349663);
    // The unsigned product wraps on purpose; its upper 24 bits over 2^24 give a fraction from 0 to
    // just under 1 of a full turn.
    return kTwoPi * double((h * 2654435761u) >> 8) / double(1u << 24);
}
}  // namespace

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Buffer Silence(double seconds) {
    return Buffer(std::size_t(std::ceil(seconds * kRate)), 0.0);
}

double Noise::Next() {
    // The seed must not be zero: shifts and xors keep a zero state at zero, and each call would
    // then return -1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
}

void EPiano(Buffer& out, const Note& n) {
    const double tau = 1.6 * PitchScale(n.freq, 0.3);
    // Velocity sets brightness here as well as loudness in Render. At velocity 1 the modulation
    // index falls from 1.8 towards 0.2; at 0.25 it starts from 1.0.
    const double depth = 1.6 * std::sqrt(n.velocity);
    const bool tine = 4 * n.freq < kTop;
    Render(out, n, 0.004, 0.18, [&](double t) {
        const double w = kTwoPi * n.freq * t;
        const double index = depth * std::exp(-t / 0.35) + 0.2;
        double s = std::sin(w + index * std::sin(w)) * std::exp(-t / tau);
        if (tine) s += 0.1 * std::exp(-t / 0.06) * std::sin(4 * w);
        return 0.8 * s;
    });
}

void Bell(Buffer& out, const Note& n) {
    static constexpr double ratio[] = {1, 2, 3, 4.2};
    static constexpr double amp[] = {1, 0.32, 0.12, 0.05};
    static constexpr double decay[] = {1.3, 0.55, 0.28, 0.14};
    const double scale = PitchScale(n.freq, 0.4);
    Render(out, n, 0.003, 0.25, [&](double t) {
        const double w = kTwoPi * n.freq * t;
        const double shimmer = 0.45 * std::exp(-t / 0.15) * std::sin(3.5 * w);
        double s = 0;
        for (int k = 0; k < 4; ++k) {
            // Stopping at the first partial that is too high works only while the ratios ascend.
            // At 3000 Hz the third (9000 Hz) stays and the fourth (12600 Hz) is dropped.
            if (ratio[k] * n.freq > kTop) break;
            s += amp[k] * std::exp(-t / (decay[k] * scale)) * std::sin(ratio[k] * w + (k == 0 ? shimmer : 0));
        }
        return 0.75 * s;
    });
}

void Mallet(Buffer& out, const Note& n) {
    static constexpr double ratio[] = {1, 3.93, 9.2};
    static constexpr double amp[] = {1, 0.22, 0.05};
    static constexpr double decay[] = {0.5, 0.07, 0.02};
    const double scale = PitchScale(n.freq, 0.5);
    Render(out, n, 0.002, 0.12, [&](double t) {
        const double w = kTwoPi * n.freq * t;
        double s = 0;
        for (int k = 0; k < 3; ++k)
            if (ratio[k] * n.freq < kTop)
                s += amp[k] * std::exp(-t / (decay[k] * scale)) * std::sin(ratio[k] * w);
        return s;
    });
}

void Pluck(Buffer& out, const Note& n) {
    const double tau = 0.9 * PitchScale(n.freq, 0.4);
    Render(out, n, 0.003, 0.12, [&](double t) {
        const double w = kTwoPi * n.freq * t;
        double s = 0;
        // Harmonic k decays 1 + 0.55(k - 1) times as fast as the first, so the third dies 2.1
        // times faster. At 1000 Hz the loop ends after the ninth.
        for (int k = 1; k <= 10 && k * n.freq < kTop; ++k)
            s += std::exp(-t * (1 + 0.55 * (k - 1)) / tau) * std::sin(k * w) / double(k * k);
        return 0.9 * s;
    });
}

void Pad(Buffer& out, const Note& n) {
    static constexpr double cents[] = {-7, 0, 7};
    Render(out, n, 0.6, 1.0, [&](double t) {
        double s = 0;
        for (int v = 0; v < 3; ++v) {
            // At 440 Hz the outer voices sit near 438.2 and 441.8 Hz, so they beat slowly against
            // the middle one.
            const double f = n.freq * std::pow(2.0, cents[v] / 1200);
            for (int k = 1; k * f < 3000; ++k) {
                const double tilt = 1 / (1 + std::pow(k * f / 700, 2));  // a soft, dark saw
                s += tilt / std::pow(k, 1.2) * std::sin(kTwoPi * k * f * t + Phase(v, k));
            }
        }
        return s / 4;
    });
}

void Bass(Buffer& out, const Note& n) {
    Render(out, n, 0.012, 0.15, [&](double t) {
        const double w = kTwoPi * n.freq * t;
        const double body = 0.7 + 0.3 * std::exp(-t / 0.3);
        // These partials are not tested against kTop; the third stays below it only for notes
        // under about 3167 Hz.
        return body * (std::sin(w) + 0.25 * std::sin(2 * w) + 0.08 * std::sin(3 * w));
    });
}

void Echo(Buffer& buf, double seconds, double feedback, double mix) {
    const auto d = std::size_t(std::lround(seconds * kRate));
    Buffer line(buf.size(), 0.0);
    double lp = 0;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const double back = i >= d ? line[i - d] : 0;
        // Reads the dry sample before the echo is mixed into it below; otherwise the echo would
        // feed the line twice. The filter passes steady input at full level, so feedback must stay
        // below 1 for repeats to die away.
        lp += 0.45 * (buf[i] + feedback * back - lp);
        line[i] = lp;
        buf[i] += mix * back;
    }
}

void Reverb(Buffer& buf, double mix, double room, double damping) {
    static constexpr int combs[] = {558, 594, 638, 678, 711, 745, 778, 808};
    static constexpr int allpasses[] = {278, 220, 170, 112};
    Buffer wet(buf.size(), 0.0);
    for (int length : combs) {
        Buffer line(std::size_t(length), 0.0);
        double store = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < buf.size(); ++i) {
            const double y = line[at];
            // The damped output goes back into the line while the undamped one goes to the mix, so
            // highs fade faster with each pass. As in Echo, room must be below 1.
            store = y * (1 - damping) + store * damping;
            line[at] = 0.015 * buf[i] + store * room;
            wet[i] += y;
            at = (at + 1) % line.size();
        }
    }
    for (int length : allpasses) {
        Buffer line(std::size_t(length), 0.0);
        std::size_t at = 0;
        for (double& x : wet) {
            const double b = line[at];
            // The line must take x before the next statement overwrites it with the output.
            line[at] = x + 0.5 * b;
            x = b - x;
            at = (at + 1) % line.size();
        }
    }
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += mix * 3 * wet[i];
}

void LowPass(Buffer& buf, double hz) {
    const double a = 1 - std::exp(-kTwoPi * hz / kRate);
    double y = 0;
    for (double& x : buf) x = y += a * (x - y);
}

void DcBlock(Buffer& buf) {
    const double r = 1 - kTwoPi * 25 / kRate;
    double px = 0, py = 0;
    for (double& x : buf) {
        // A constant input c comes out as c, then r * c, then r * r * c, and so fades to nothing.
        const double y = x - px + r * py;
        px = x;
        x = py = y;
    }
}

Buffer FoldLoop(const Buffer& rendered, double loopSeconds) {
    const auto length = std::size_t(std::lround(loopSeconds * kRate));
    Buffer loop(length, 0.0);
    // The modulo wraps a tail of several loop lengths too. For a 2 s loop, sample 44110 lands on
    // sample 10. The loop must be at least one sample long.
    for (std::size_t i = 0; i < rendered.size(); ++i) loop[i % length] += rendered[i];
    return loop;
}

void TrimTail(Buffer& buf, double maxSeconds, double fadeSeconds) {
    double peak = 0;
    for (double x : buf) peak = std::max(peak, std::abs(x));
    const double floor = peak * std::pow(10.0, -60.0 / 20);
    // Ends one past the last sample at or above a thousandth of the peak. In a silent buffer the
    // threshold is zero, so nothing is trimmed here and only maxSeconds can shorten it.
    std::size_t last = buf.size();
    while (last > 0 && std::abs(buf[last - 1]) < floor) --last;
    const auto fade = std::size_t(fadeSeconds * kRate);
    buf.resize(std::min({buf.size(), last + fade, std::size_t(maxSeconds * kRate)}));
    // A buffer shorter than the fade is faded over its whole length. The + 1 below makes the very
    // last sample exactly zero.
    const std::size_t from = buf.size() > fade ? buf.size() - fade : 0;
    for (std::size_t i = from; i < buf.size(); ++i)
        buf[i] *= 0.5 + 0.5 * std::cos(kPi * double(i - from + 1) / double(buf.size() - from));
}

void Normalise(Buffer& buf, double peakDb) {
    double peak = 0;
    for (double x : buf) peak = std::max(peak, std::abs(x));
    // Silence is left as it is, since dividing by its peak would fail. Otherwise a peak of 0.5
    // with peakDb -20 gives a factor of 0.2.
    if (peak <= 0) return;
    const double k = std::pow(10.0, peakDb / 20) / peak;
    for (double& x : buf) x *= k;
}

}  // namespace audiogen
