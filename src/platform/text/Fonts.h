// Fonts: finds the game's font files and keeps one open TTF_Font per face and pixel size.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/text/TextRuns.h"

typedef struct _TTF_Font TTF_Font;

namespace lb {

enum class FontFace { Sans, SansBold, Devanagari, DevanagariBold, Emoji };

/// Initialises SDL_ttf while it lives (nested instances are fine) and closes every font it opened.
/// Fonts are looked up first in `<contentDir>/fonts/`, then in the system's Noto folder.
class Fonts {
public:
    explicit Fonts(std::string contentDir = {});
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The face at `pixelSize` pixels per em, opened on first use; null (logged once) when the file is
    /// missing. Devanagari faces come with HarfBuzz's script set to "Deva". The emoji face has one fixed
    /// bitmap size, so it ignores `pixelSize` and is opened once.
    TTF_Font* Get(FontFace face, int pixelSize);
    TTF_Font* Get(TextScript script, bool bold, int pixelSize) {
        return Get(FaceFor(script, bold), pixelSize);
    }
    static FontFace FaceFor(TextScript script, bool bold);

    /// The file that holds `face`; empty when neither folder has it.
    std::string FindFile(FontFace face) const;
    static const char* FileName(FontFace face);

private:
    std::string contentDir_;
    bool ready_ = false;
    std::map<std::pair<FontFace, int>, TTF_Font*> open_;
    std::map<FontFace, bool> missing_;
};

}  // namespace lb
