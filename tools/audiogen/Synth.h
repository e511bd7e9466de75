// Synth: the audio generator's building blocks: soft instruments, echo, reverb, and the loop fold.
#pragma once

#include <cstdint>
#include <vector>

namespace audiogen {

constexpr int kRate = 22050;
using Buffer = std::vector<double>;

/// The frequency of a MIDI note (69 = A4 = 440 Hz).
double Midi(double note);
/// A buffer long enough for `seconds`.
Buffer Silence(double seconds);

/// One note: start and length in seconds, loudness from 0 to 1.
struct Note {
    double start;
    double length;
    double freq;
    double velocity;
};

// Instruments. Each adds one note to `out`; every attack and release is a smooth curve, so no note clicks.
/// Warm electric piano: a 1:1 FM pair whose brightness fades, plus a short high tine.
void EPiano(Buffer& out, const Note& n);
/// Soft bell: harmonic partials with a touch of FM shimmer, the upper ones dying first.
void Bell(Buffer& out, const Note& n);
/// Wooden mallet: the marimba's partials (1, 3.9, 9.2) with fast-decaying upper ones.
void Mallet(Buffer& out, const Note& n);
/// Plucked string: harmonics falling off as 1/k², the upper ones decaying faster.
void Pluck(Buffer& out, const Note& n);
/// Soft pad: three slightly detuned band-limited saws, slow attack and release.
void Pad(Buffer& out, const Note& n);
/// Round bass: sine with a little second and third harmonic.
void Bass(Buffer& out, const Note& n);

// Effects, in place.
/// Feedback echo whose repeats darken (one-pole low-pass in the loop).
void Echo(Buffer& buf, double seconds, double feedback, double mix);
/// A small hall (parallel damped combs into all-passes); `mix` of wet signal added to the dry.
void Reverb(Buffer& buf, double mix, double room = 0.82, double damping = 0.35);
/// One-pole low-pass at `hz`.
void LowPass(Buffer& buf, double hz);
/// Removes DC and rumble below about 25 Hz.
void DcBlock(Buffer& buf);

/// Makes `rendered` (the notes of one loop plus their ringing tail) a seamless loop of `loopSeconds`: the
/// tail past the loop's end is added back onto its beginning, as if the previous pass were still ringing.
Buffer FoldLoop(const Buffer& rendered, double loopSeconds);
/// Cuts the ringing tail once it is 60 dB below the peak, or at `maxSeconds`, and fades the last
/// `fadeSeconds` to silence.
void TrimTail(Buffer& buf, double maxSeconds, double fadeSeconds);
/// Scales so the peak sits at `peakDb` dBFS.
void Normalise(Buffer& buf, double peakDb);

/// A deterministic noise source for transients.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next();  // -1 to 1

private:
    std::uint32_t state_;
};

}  // namespace audiogen
