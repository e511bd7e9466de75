// The game's sounds: two music loops and five short effects.
#include "Clips.h"

#include <cmath>

namespace audiogen {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTailSeconds = 6;  // ringing kept past a loop's end, folded back onto its start

/// The menu: calm and warm. 80 bpm, eight bars in F major; pad, bass, harp-like arpeggio and an electric
/// piano melody with a faint bell an octave above it, echo and a small hall.
Clip MenuMusic() {
    const double beat = 60.0 / 80, bar = 4 * beat, loop = 8 * bar;
    auto at = [&](int b, double beats) { return b * bar + beats * beat; };
    const std::vector<std::vector<int>> chords = {{53, 57, 60, 64}, {52, 55, 57, 60}, {53, 57, 60, 62},
                                                  {53, 57, 58, 62}, {53, 55, 58, 62}, {53, 55, 60},
                                                  {53, 57, 60, 64}, {53, 58, 62}};
    const int roots[] = {41, 45, 50, 46, 43, 48, 41, 48};
    const int fifths[] = {48, 52, 45, 53, 50, 43, 48, 43};

    Buffer pad = Silence(loop + kTailSeconds), harp = pad, bass = pad, lead = pad;
    for (int b = 0; b < 8; ++b) {
        for (int n : chords[b]) {
            if (b == 5) {  // Csus4, the fourth falling to the third halfway
                const int first = n == 53 ? 53 : n, second = n == 53 ? 52 : n;
                Pad(pad, {at(b, 0), 2 * beat, Midi(first), 0.5});
                Pad(pad, {at(b, 2), 2 * beat, Midi(second), 0.5});
            } else {
                Pad(pad, {at(b, 0), bar, Midi(n), 0.5});
            }
        }
        Bass(bass, {at(b, 0), 1.7 * beat, Midi(roots[b]), 0.9});
        Bass(bass, {at(b, 2), 1.7 * beat, Midi(fifths[b]), 0.7});
        // A broken chord in eighths, an octave above the pad.
        static constexpr int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
        static constexpr double weight[] = {0.55, 0.3, 0.38, 0.32, 0.42, 0.3, 0.36, 0.28};
        std::vector<int> tones = chords[b == 5 ? 4 : b];
        if (b == 5) tones = {55, 60, 67, 72};  // no third, so it fits the suspension and its resolution
        for (int i = 0; i < 8; ++i) {
            const int n = tones[std::size_t(order[i]) % tones.size()] + 12;
            Pluck(harp, {at(b, 0.5 * i), 0.9 * beat, Midi(n), weight[i]});
        }
    }
    // The tune: {bar, beat, length in beats, note}.
    struct Tone {
        int bar;
        double beat, beats;
        int note;
    };
    const Tone tune[] = {{0, 0, 1.5, 72},   {0, 1.5, 0.5, 69}, {0, 2, 1, 72},    {0, 3, 1, 76},
                         {1, 0, 2, 76},     {1, 2, 1, 74},     {1, 3, 1, 72},    {2, 0, 1.5, 74},
                         {2, 1.5, 0.5, 72}, {2, 2, 2, 69},     {3, 0, 1, 65},    {3, 1, 1, 69},
                         {3, 2, 1.5, 72},   {3, 3.5, 0.5, 74}, {4, 0, 1.5, 74},  {4, 1.5, 0.5, 77},
                         {4, 2, 1, 74},     {4, 3, 1, 70},     {5, 0, 2, 72},    {5, 2, 1, 67},
                         {5, 3, 1, 64},     {6, 0, 1, 65},     {6, 1, 1, 69},    {6, 2, 1, 72},
                         {6, 3, 1, 76},     {7, 0, 2.5, 74},   {7, 2.5, 1.5, 72}};
    for (const Tone& t : tune) {
        const double start = at(t.bar, t.beat), length = t.beats * beat * 0.95;
        EPiano(lead, {start, length, Midi(t.note), 0.6});
        Bell(lead, {start, length, Midi(t.note + 12), 0.12});
    }
    Echo(lead, 1.5 * beat / 2, 0.35, 0.3);  // dotted eighth

    Buffer mix(pad.size(), 0.0);
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i] = 0.24 * pad[i] + 0.2 * bass[i] + 0.22 * harp[i] + 0.42 * lead[i];
    Reverb(mix, 0.3, 0.84, 0.4);
    DcBlock(mix);
    Clip c{"menu-music.wav", FoldLoop(mix, loop), true, 30};
    Normalise(c.samples, -7);  // music sits under the effects
    return c;
}

/// In a level: light and out of the way. 96 bpm, eight bars in C major; a mallet ostinato, soft bass, a
/// faint pad and a three-note bell answer every other bar.
Clip GameMusic() {
    const double beat = 60.0 / 96, bar = 4 * beat, loop = 8 * bar;
    auto at = [&](int b, double beats) { return b * bar + beats * beat; };
    const std::vector<std::vector<int>> tones = {
        {60, 67, 72, 74, 76}, {57, 64, 69, 72, 76}, {53, 60, 65, 69, 76}, {55, 62, 67, 71, 74},
        {60, 67, 72, 74, 76}, {52, 59, 64, 67, 74}, {53, 60, 65, 69, 76}, {55, 62, 67, 71, 74}};
    const int roots[] = {48, 45, 41, 43, 48, 40, 41, 43};

    Buffer mallet = Silence(loop + kTailSeconds), bass = mallet, pad = mallet, bell = mallet;
    for (int b = 0; b < 8; ++b) {
        static constexpr int order[] = {0, 2, 3, 2, 4, 2, 3, 1};
        static constexpr double weight[] = {0.55, 0.3, 0.4, 0.3, 0.45, 0.3, 0.38, 0.28};
        for (int i = 0; i < 8; ++i)
            Mallet(mallet, {at(b, 0.5 * i), 0.55, Midi(tones[b][order[i]]), weight[i]});
        Bass(bass, {at(b, 0), 1.4 * beat, Midi(roots[b]), 0.8});
        Bass(bass, {at(b, 2.5), 0.9 * beat, Midi(roots[b] + 7), 0.55});
        for (int k = 1; k <= 3; ++k) Pad(pad, {at(b, 0), bar, Midi(tones[b][k]), 0.4});
    }
    const int answers[4][3] = {{76, 74, 72}, {67, 69, 71}, {79, 76, 74}, {71, 74, 79}};
    for (int a = 0; a < 4; ++a)
        for (int i = 0; i < 3; ++i)
            Bell(bell,
                 {at(2 * a + 1, 2 + 0.5 * i), i == 2 ? 1.5 * beat : 0.45 * beat, Midi(answers[a][i]), 0.45});
    Echo(bell, 2 * beat / 3, 0.3, 0.25);  // a triplet's echo

    Buffer mix(mallet.size(), 0.0);
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i] = 0.35 * mallet[i] + 0.18 * bass[i] + 0.12 * pad[i] + 0.3 * bell[i];
    Reverb(mix, 0.22, 0.8, 0.45);
    DcBlock(mix);
    Clip c{"game-music.wav", FoldLoop(mix, loop), true, 30};
    Normalise(c.samples, -8);
    return c;
}

/// A button: a soft rising bubble pop with a faint woody tick.
Clip ClickButton() {
    Buffer b = Silence(0.09);
    Noise noise(7);
    double phase = 0, lp = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = 520 + 700 * (1 - std::exp(-t / 0.012));
        phase += 2 * kPi * f / kRate;
        const double attack = t < 0.0015 ? 0.5 - 0.5 * std::cos(kPi * t / 0.0015) : 1;
        lp += 0.3 * (noise.Next() - lp);
        b[i] = attack * (std::exp(-t / 0.016) * std::sin(phase) + 0.08 * std::exp(-t / 0.003) * lp);
    }
    DcBlock(b);
    TrimTail(b, 0.08, 0.015);
    Normalise(b, -3);
    return {"click.wav", b, false, 0.1};
}

/// A right step: a bright rising three-note chime, C6 E6 G6.
Clip ClickRight() {
    Buffer b = Silence(1.0);
    const int notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) Bell(b, {0.075 * i, i == 2 ? 0.45 : 0.2, Midi(notes[i]), i == 2 ? 0.9 : 0.7});
    Reverb(b, 0.18, 0.7, 0.5);
    DcBlock(b);
    TrimTail(b, 0.9, 0.12);
    Normalise(b, -3);
    return {"right.wav", b, false, 1.0};
}

/// A wrong step: a soft low "bonk", falling a minor second (C4 to B3), round and dark.
Clip ClickWrong() {
    Buffer b = Silence(0.7);
    auto bonk = [&](double start, double length, double freq, double droop, double velocity) {
        const auto first = std::size_t(start * kRate);
        double phase = 0;
        for (std::size_t i = 0; first + i < b.size(); ++i) {
            const double t = double(i) / kRate;
            if (t > length + 0.08) break;
            const double f = freq * (1 - droop * (1 - std::exp(-t / 0.15)));
            phase += 2 * kPi * f / kRate;
            const double index = 1.2 * std::exp(-t / 0.03);
            double a = t < 0.004 ? 0.5 - 0.5 * std::cos(kPi * t / 0.004) : 1;
            if (t > length) a *= 0.5 + 0.5 * std::cos(kPi * (t - length) / 0.08);
            const double s = std::sin(phase + index * std::sin(phase)) + 0.3 * std::sin(2 * phase);
            b[first + i] += velocity * a * std::exp(-t / 0.12) * s;
        }
    };
    bonk(0, 0.12, Midi(60), 0.0, 0.8);
    bonk(0.14, 0.32, Midi(59), 0.03, 1.0);
    LowPass(b, 1800);
    Reverb(b, 0.12, 0.6, 0.5);
    DcBlock(b);
    TrimTail(b, 0.6, 0.1);
    Normalise(b, -3);
    return {"wrong.wav", b, false, 0.7};
}

/// A won level: a quick rising C major arpeggio landing on a shimmering chord, with sparkles above it.
Clip Win() {
    Buffer b = Silence(2.0);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Pluck(b, {0.085 * i, 0.3, Midi(run[i]), 0.75});
        Bell(b, {0.085 * i, 0.25, Midi(run[i]), 0.35});
    }
    for (int n : {72, 76, 79, 84}) {
        Bell(b, {0.36, 0.75, Midi(n), 0.5});
        Pad(b, {0.36, 0.55, Midi(n - 12), 0.35});
    }
    const int sparkle[] = {91, 96, 100};
    for (int i = 0; i < 3; ++i) Bell(b, {0.5 + 0.07 * i, 0.3, Midi(sparkle[i]), 0.18});
    Reverb(b, 0.25, 0.78, 0.45);
    DcBlock(b);
    TrimTail(b, 1.6, 0.3);
    Normalise(b, -3);
    return {"win.wav", b, false, 1.8};
}

/// A lost level: a gentle falling "womp": a short E flat, then a D that slides down and closes like a mute.
Clip Fail() {
    Buffer b = Silence(1.2);
    auto womp = [&](double start, double length, double from, double to, double velocity) {
        const auto first = std::size_t(start * kRate);
        double phase = 0;
        for (std::size_t i = 0; first + i < b.size(); ++i) {
            const double t = double(i) / kRate;
            if (t > length + 0.12) break;
            const double glide = std::min(1.0, t / length);
            const double vibrato = 1 + 0.006 * std::sin(2 * kPi * 5.5 * t) * glide;
            const double f = from * std::pow(to / from, glide * glide) * vibrato;
            phase += 2 * kPi * f / kRate;
            // The tone opens, then closes: odd harmonics fading in and out.
            const double open = 0.25 + 0.75 * std::sin(kPi * std::min(1.0, t / length));
            double s = 0;
            for (int k = 1; k <= 7; k += 2)
                s += std::pow(open, (k - 1) / 2.0) * std::sin(k * phase) / (k * k);
            double a = t < 0.02 ? 0.5 - 0.5 * std::cos(kPi * t / 0.02) : 1;
            if (t > length) a *= 0.5 + 0.5 * std::cos(kPi * (t - length) / 0.12);
            b[first + i] += velocity * a * (0.6 + 0.4 * open) * s;
        }
    };
    womp(0, 0.2, Midi(63), Midi(62.7), 0.7);
    womp(0.26, 0.6, Midi(62), Midi(58.5), 1.0);
    LowPass(b, 2500);
    Reverb(b, 0.07, 0.65, 0.5);
    DcBlock(b);
    TrimTail(b, 1.1, 0.15);
    Normalise(b, -8);  // a held tone: as loud as the short effects at a lower peak
    return {"fail.wav", b, false, 1.2};
}
}  // namespace

std::vector<Clip> MakeClips() {
    return {ClickButton(), ClickRight(), ClickWrong(), Win(), Fail(), MenuMusic(), GameMusic()};
}

}  // namespace audiogen
