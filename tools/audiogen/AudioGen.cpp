// lb_audiogen: writes the game's sound clips as mono 16-bit WAV files at 22050 Hz and checks them: peak with
// headroom, no DC offset, no jump at the start, the end or a loop's seam, lengths within bounds.
//
//     lb_audiogen content/audio
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Clips.h"

namespace {
using audiogen::Clip;
using audiogen::kRate;

std::vector<std::int16_t> Quantise(const audiogen::Buffer& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0, 1.0) * 32767));
    return out;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xFF));
    };
    const auto bytes = std::uint32_t(pcm.size() * 2);
    out << "RIFF";
    put(36 + bytes, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(bytes, 4);
    for (std::int16_t s : pcm) put(std::uint16_t(s), 2);
    return bool(out);
}

double Db(double level) {
    return level > 0 ? 20 * std::log10(level) : -200;
}

/// Prints the clip's numbers; false when one is out of bounds.
bool Check(const Clip& clip, const std::vector<std::int16_t>& pcm) {
    const std::size_t n = pcm.size();
    double peak = 0, sum = 0, squares = 0, largestStep = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = pcm[i] / 32768.0;
        peak = std::max(peak, std::abs(x));
        sum += x;
        squares += x * x;
        if (i > 0) largestStep = std::max(largestStep, std::abs(x - pcm[i - 1] / 32768.0));
    }
    const double seconds = double(n) / kRate, dc = sum / double(n), rms = std::sqrt(squares / double(n));
    // Loudness as heard: the loudest 100 ms.
    const std::size_t window = kRate / 10;
    double windowSum = 0, loudest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        windowSum += double(pcm[i]) * pcm[i];
        if (i >= window) windowSum -= double(pcm[i - window]) * pcm[i - window];
        loudest = std::max(loudest, windowSum);
    }
    const double loud = std::sqrt(loudest / double(std::min(n, window))) / 32768.0;
    // The jump into the first sample (from silence, or from the loop's last sample) and out of the last one.
    const double first = pcm.front() / 32768.0, last = pcm.back() / 32768.0;
    const double seam = clip.loop ? std::abs(first - last) : std::max(std::abs(first), std::abs(last));
    // How far the signal steps within 50 ms either side of the seam.
    double nearSeam = 0;
    for (std::size_t i = 1; i < std::min(n, std::size_t(kRate / 20)); ++i)
        nearSeam = std::max({nearSeam, std::abs(pcm[i] - pcm[i - 1]) / 32768.0,
                             std::abs(pcm[n - i] - pcm[n - i - 1]) / 32768.0});
    std::printf(
        "%-15s %6.2f s  peak %5.1f dBFS  rms %5.1f dBFS  loudest 100 ms %5.1f dBFS  dc %+.5f  edge step %.5f"
        "  largest step %.4f (%.4f near the edges)\n",
        clip.file.c_str(), seconds, Db(peak), Db(rms), Db(loud), dc, seam, largestStep, nearSeam);
    bool ok = true;
    auto fail = [&](const char* why) {
        std::printf("  FAILED: %s\n", why);
        ok = false;
    };
    if (Db(peak) > -1) fail("the peak leaves less than 1 dB of headroom");
    if (std::abs(dc) > 0.002) fail("DC offset");
    // A loop's seam may step no more than the signal steps around it; a one-shot starts and ends at rest.
    if (clip.loop ? seam > nearSeam : seam > 0.001) fail("a jump at the edges");
    if (seconds > clip.maxSeconds) fail("too long");
    if (clip.loop && (seconds < 16 || seconds > 30)) fail("a loop should last 16 to 30 seconds");
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lb_audiogen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = true;
    std::uintmax_t total = 0;
    for (const Clip& clip : audiogen::MakeClips()) {
        const auto pcm = Quantise(clip.samples);
        const auto path = folder / clip.file;
        if (!WriteWav(path, pcm)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
        ok = Check(clip, pcm) && ok;
        total += std::filesystem::file_size(path);
    }
    std::printf("total %.2f MB\n", double(total) / (1024 * 1024));
    if (total > 3u * 1024 * 1024) {
        std::printf("FAILED: the clips take more than 3 MB\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
