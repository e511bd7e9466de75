// Clips: the game's seven sounds, composed from the synth's instruments.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace audiogen {

struct Clip {
    std::string file;  // name inside content/audio
    Buffer samples;    // -1 to 1
    bool loop = false;
    double maxSeconds = 0;  // the longest it may be
};

std::vector<Clip> MakeClips();

}  // namespace audiogen
