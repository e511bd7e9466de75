// Fonts: SDL_ttf set-up and the per-size font cache.
#include "platform/text/Fonts.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "platform/log/Log.h"

namespace lb {

namespace {

// Locates, opens and caches the SDL_ttf fonts that text measuring and drawing share. A request for
// a script and weight becomes a face, the face a file name, and the file is opened the first time
// its size is wanted. The object owns every font it hands out, so the pointers die with it and
// callers must not close them.
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/noto";
// Noto Color Emoji has a single bitmap strike; any size asked for gives it.
constexpr int kEmojiOpenSize = 109;

}  // namespace

Fonts::Fonts(std::string contentDir) : contentDir_(std::move(contentDir)) {
    // SDL_ttf counts its TTF_Init calls, so each success here needs exactly one TTF_Quit. After a
    // failure ready_ stays false, Get returns null and the destructor skips the quit.
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error("Fonts: TTF_Init failed: ", TTF_GetError());
}

Fonts::~Fonts() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    if (ready_) TTF_Quit();
}

const char* Fonts::FileName(FontFace face) {
    switch (face) {
        case FontFace::Sans:
            return "NotoSans-Regular.ttf";
        case FontFace::SansBold:
            return "NotoSans-Bold.ttf";
        case FontFace::Devanagari:
            return "NotoSansDevanagari-Regular.ttf";
        case FontFace::DevanagariBold:
            return "NotoSansDevanagari-Bold.ttf";
        case FontFace::Emoji:
            return "NotoColorEmoji.ttf";
    }
    return "";
}

FontFace Fonts::FaceFor(TextScript script, bool bold) {
    switch (script) {
        case TextScript::Devanagari:
            return bold ? FontFace::DevanagariBold : FontFace::Devanagari;
        case TextScript::Emoji:
            return FontFace::Emoji;
        case TextScript::Latin:
            break;
    }
    return bold ? FontFace::SansBold : FontFace::Sans;
}

std::string Fonts::FindFile(FontFace face) const {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!contentDir_.empty()) {
        const fs::path local = fs::path(contentDir_) / "fonts" / FileName(face);
        if (fs::is_regular_file(local, error)) return local.string();
    }
    const fs::path system = fs::path(kSystemFontDir) / FileName(face);
    if (fs::is_regular_file(system, error)) return system.string();
    return {};
}

TTF_Font* Fonts::Get(FontFace face, int pixelSize) {
    if (!ready_) return nullptr;
    // Fixed before the key is built, so requests for emoji at 20 and at 60 share one entry.
    if (face == FontFace::Emoji) pixelSize = kEmojiOpenSize;
    if (pixelSize < 1) pixelSize = 1;
    const auto key = std::make_pair(face, pixelSize);
    if (auto found = open_.find(key); found != open_.end()) return found->second;
    // A failure is remembered per face, not per size, so one failed open also stops later tries at
    // other sizes, while sizes already in open_ are still served above.
    if (missing_[face]) return nullptr;

    const std::string path = FindFile(face);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        missing_[face] = true;
        Log::Error("Fonts: cannot open ", FileName(face), path.empty() ? " (not in content/fonts or " : " (",
                   path.empty() ? kSystemFontDir : TTF_GetError(), ")");
        return nullptr;
    }
    if (face == FontFace::Devanagari || face == FontFace::DevanagariBold) {
        // Without the script HarfBuzz leaves Devanagari unshaped: vowel signs in logical order, no conjuncts.
        if (TTF_SetFontScriptName(font, "Deva") != 0)
            Log::Error("Fonts: cannot set script Deva: ", TTF_GetError());
    }
    open_.emplace(key, font);
    return font;
}

}  // namespace lb
