// lb_icongen: the game's icon as PNGs at the icon theme's sizes, drawn from its SVG as the game draws it.
//   lb_icongen ICON.svg OUT_DIR NAME SIZE...   writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each size
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>

#include "platform/render/Sprite.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ICON.svg OUT_DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    std::vector<std::string> errors;
    const auto icon = lb::Sprite::FromFile(argv[1], errors);
    if (!icon) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "%s: not an icon size\n", argv[i]);
            return 2;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const std::string out = (dir / (std::string(argv[3]) + ".png")).string();
        SDL_Surface* pixels = icon->Rasterise(size, size);
        const bool ok = pixels && IMG_SavePNG(pixels, out.c_str()) == 0;
        if (pixels) SDL_FreeSurface(pixels);
        if (!ok) {
            std::fprintf(stderr, "%s: cannot draw or write the icon (%s)\n", out.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
