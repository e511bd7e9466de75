// lb_contact_sheet: lays screenshots out as one labelled PNG, a row per label, each picture scaled down to
// the same height with its caption under it.
//
//     lb_contact_sheet OUT.png --title TEXT --row EN "Home 1080x1920=shots/1080x1920/EN/02-home.png" ...
//         --row IDN ...
//
// Options: --height H (thumbnail height in pixels, default 400), --font FILE (default Noto Sans Bold).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the sheet in two passes over the parsed rows. The first loads and scales every picture,
// because the sheet's width depends on the widest row; the second walks the same rows with the
// same x steps and draws pictures and captions. Any picture that fails to load or is blank stops
// the run before a sheet is made. Bad arguments and setup failures exit with 2, picture and save
// failures with 1.
constexpr int kGap = 16;
constexpr int kLabelWidth = 260;
constexpr int kCaptionHeight = 30;
constexpr int kTitleHeight = 64;
constexpr SDL_Color kBackground{34, 36, 46, 255};
constexpr SDL_Color kText{236, 238, 244, 255};
constexpr SDL_Color kDim{160, 166, 182, 255};

struct Cell {
    std::string caption, file;
};
struct Row {
    std::string label;
    std::vector<Cell> cells;
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes ownership of the surface. Null is fine and is how Thumbnail reports failure, as the
// deleter is not run for it.
Surface Wrap(SDL_Surface* s) {
    return Surface(s, &SDL_FreeSurface);
}

/// True when every pixel has the same colour: a screenshot of nothing.
bool IsBlank(SDL_Surface* image) {
    // Reads pixels as 32-bit values, so the image must already be converted, as Thumbnail does
    // before calling this. Alpha counts as part of the colour.
    const auto* first = static_cast<const Uint32*>(image->pixels);
    for (int y = 0; y < image->h; ++y) {
        // Pitch is the row's size in bytes and may include padding, so the step is made on a byte
        // pointer.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; ++x)
            if (row[x] != *first) return false;
    }
    return true;
}

/// The picture at `height` pixels high, halved step by step first so that fine detail is averaged rather
/// than skipped.
Surface Thumbnail(const std::string& file, int height, std::string& error) {
    Surface loaded = Wrap(IMG_Load(file.c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return Wrap(nullptr);
    }
    Surface image = Wrap(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (image && IsBlank(image.get())) {
        error = "the picture is blank (one colour)";
        return Wrap(nullptr);
    }
    // With height 400, a 1080x1920 picture goes to 540x960 and then 270x480, where halving stops
    // because 480 is below 800. The last stretch gives 225x400. A picture lower than the target
    // skips this loop and is enlarged.
    while (image && image->h >= 2 * height) {
        Surface half =
            Wrap(SDL_CreateRGBSurfaceWithFormat(0, image->w / 2, image->h / 2, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!half || SDL_SoftStretchLinear(image.get(), nullptr, half.get(), nullptr) != 0)
            return Wrap(nullptr);
        // Moving the half in frees the larger picture, so at most two steps are held at once.
        image = std::move(half);
    }
    if (!image) return image;
    const int width = std::max(1, int(double(image->w) * height / image->h + 0.5));
    Surface thumb = Wrap(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!thumb || SDL_SoftStretchLinear(image.get(), nullptr, thumb.get(), nullptr) != 0)
        return Wrap(nullptr);
    return thumb;
}

void DrawText(SDL_Surface* sheet, TTF_Font* font, const std::string& text, SDL_Color colour, int x, int y) {
    if (text.empty()) return;
    // Wrapped at new lines only.
    Surface rendered = Wrap(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0));
    // Text that cannot be rendered is left out without failing the sheet.
    if (!rendered) return;
    SDL_Rect at{x, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered.get(), nullptr, sheet, &at);
}

int Usage(const char* message) {
    std::fprintf(stderr,
                 "lb_contact_sheet: %s\nusage: lb_contact_sheet OUT.png [--title TEXT] [--height H] "
                 "[--font FILE] --row LABEL CAPTION=FILE... [--row LABEL CAPTION=FILE...]...\n",
                 message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no output file");
    const std::string out = argv[1];
    std::string title, font = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    int height = 400;
    std::vector<Row> rows;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, matches none of the option branches and ends up
        // as an unexpected argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--title" && hasValue) {
            title = argv[++i];
        } else if (arg == "--font" && hasValue) {
            font = argv[++i];
        } else if (arg == "--height" && hasValue) {
            // Text that is not a number becomes 0 here and is turned down by the range check.
            height = std::atoi(argv[++i]);
            if (height < 16 || height > 2000) return Usage("the height must be 16 to 2000 pixels");
        } else if (arg == "--row" && hasValue) {
            rows.push_back({argv[++i], {}});
        } else if (const auto eq = arg.find('='); eq != std::string::npos && !rows.empty()) {
            // Splits at the first equals sign, so a file name may contain one but a caption may
            // not. The cell joins the latest --row, which is why a picture before any row is
            // refused.
            rows.back().cells.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
        } else {
            return Usage(("unexpected argument: " + arg).c_str());
        }
    }
    if (rows.empty()) return Usage("no --row");

    if (TTF_Init() != 0) return Usage(TTF_GetError());
    TTF_Font* label = TTF_OpenFont(font.c_str(), 26);
    TTF_Font* caption = TTF_OpenFont(font.c_str(), 17);
    if (!label || !caption) return Usage(("cannot open the font " + font).c_str());

    std::vector<std::vector<Surface>> thumbs;
    int width = 0;
    for (const Row& row : rows) {
        auto& line = thumbs.emplace_back();
        int x = kLabelWidth;
        for (const Cell& cell : row.cells) {
            // Thumbnail sets its own message only for a failed load or a blank picture; this text
            // stands for its other failures.
            std::string error = "out of memory";
            line.push_back(Thumbnail(cell.file, height, error));
            if (!line.back()) {
                std::fprintf(stderr, "lb_contact_sheet: %s: %s\n", cell.file.c_str(), error.c_str());
                return 1;
            }
            // The gap after the last picture is counted too and becomes the right margin. Two
            // 225-pixel thumbnails make a row 260 + 241 + 241 = 742 wide.
            x += line.back()->w + kGap;
        }
        width = std::max(width, x);
    }
    // At height 400 a row takes 446 pixels, so a titled sheet with two rows is 64 + 892 = 956
    // high.
    const int rowHeight = height + kCaptionHeight + kGap;
    const int top = title.empty() ? kGap : kTitleHeight;
    Surface sheet = Wrap(SDL_CreateRGBSurfaceWithFormat(0, width, top + int(rows.size()) * rowHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) return Usage(SDL_GetError());
    SDL_FillRect(sheet.get(), nullptr,
                 SDL_MapRGB(sheet->format, kBackground.r, kBackground.g, kBackground.b));
    DrawText(sheet.get(), label, title, kText, kGap, (kTitleHeight - TTF_FontHeight(label)) / 2);

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = top + int(r) * rowHeight;
        DrawText(sheet.get(), label, rows[r].label, kText, kGap, y + (height - TTF_FontHeight(label)) / 2);
        // These steps must match the measuring pass above, or pictures would run past the sheet's
        // edge.
        int x = kLabelWidth;
        for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
            SDL_Surface* thumb = thumbs[r][c].get();
            SDL_Rect at{x, y, thumb->w, thumb->h};
            SDL_BlitSurface(thumb, nullptr, sheet.get(), &at);
            DrawText(sheet.get(), caption, rows[r].cells[c].caption, kDim, x, y + height + 4);
            x += thumb->w + kGap;
        }
    }
    // Fonts must be closed before TTF_Quit, and only once the last text is drawn. Saving needs
    // just the finished surface.
    TTF_CloseFont(caption);
    TTF_CloseFont(label);
    TTF_Quit();
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        std::fprintf(stderr, "lb_contact_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    return 0;
}
