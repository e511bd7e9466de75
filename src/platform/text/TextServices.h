// TextServices: the engine's fonts, emoji glyphs and text renderer, made on first use.
#pragma once

#include <string>

#include "platform/text/EmojiRasteriser.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextRenderer.h"

namespace lb {

struct TextServices {
    explicit TextServices(std::string contentDir)
        : fonts(std::move(contentDir)), emoji(fonts), renderer(fonts, emoji) {}
    Fonts fonts;
    EmojiRasteriser emoji;
    TextRenderer renderer;
};

}  // namespace lb
