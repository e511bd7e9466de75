// Paintable textures: the pixel copy, dabs and strokes, the running counts and the undo.
#include "platform/paint/PaintableTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {
// Gives a picture its own writable pixels, paints on them and keeps running counts of channel
// values. EnsurePixels makes the copy and puts it in the Image or SpriteRenderer; ScreenToPixel
// and PixelsPerPictureUnit convert positions and sizes to its pixels. Stroke places dabs, and Dab
// changes pixels, adjusts the counts of each watched threshold and marks the changed box. Restore
// brings back the stored original. This list holds the textures between OnEnable and OnDisable,
// and UndoAllStrokes falls back on it when it names none.
std::vector<PaintableTexture*> textures;

constexpr int kShift[4] = {16, 8, 0, 24};  // PaintChannel to its bit offset in ARGB8888

PaintableTexture::Counts CountAbove(const std::uint32_t* p, std::size_t n, int threshold) {
    PaintableTexture::Counts c{};
    // Strictly above the threshold: a value of 127 does not count at threshold 127, but 128 does.
    for (std::size_t i = 0; i < n; ++i)
        for (int ch = 0; ch < 4; ++ch) c[ch] += int((p[i] >> kShift[ch]) & 0xFF) > threshold;
    return c;
}

/// Each alpha becomes the largest within `r` pixels across and then down (a square grown by r).
void GrowAlpha(std::vector<std::uint8_t>& a, int w, int h, int r) {
    if (r <= 0) return;
    // The across pass needs its own buffer, since writing into the input would let a grown value
    // spread again along the row. With r = 1, a lone opaque pixel becomes three across, then a 3
    // by 3 square.
    std::vector<std::uint8_t> pass(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t m = 0;
            for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k)
                m = std::max(m, a[std::size_t(y) * w + k]);
            pass[std::size_t(y) * w + x] = m;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t m = 0;
            for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k)
                m = std::max(m, pass[std::size_t(k) * w + x]);
            a[std::size_t(y) * w + x] = m;
        }
}

Canvas* CanvasAbove(const GameObject* g) {
    for (; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) return c->rootCanvas();
    return nullptr;
}
}  // namespace

void Brush::Reflect(FieldsOf<Brush>& f) {
    f.Field("size", &Brush::size)
        .Field("hardness", &Brush::hardness)
        .Field("mode", &Brush::mode)
        .Field("color", &Brush::color);
}

float Brush::Strength(float distance, float radius) const {
    // A radius of zero or less has no strength even at the centre.
    if (distance > radius || radius <= 0) return 0;
    const float inner = std::clamp(hardness, 0.0f, 1.0f) * radius;
    // This also covers hardness 1, where inner equals radius and the division below would be by
    // zero. With radius 10 and hardness 0.5, a distance of 7.5 gives 2.5 / 5 = 0.5.
    if (distance <= inner) return 1;
    return (radius - distance) / (radius - inner);
}

PaintableTexture::PaintableTexture() = default;
PaintableTexture::~PaintableTexture() = default;

void PaintableTexture::Reflect(FieldsOf<PaintableTexture>& f) {
    f.Field("pixelsPerUnit", &PaintableTexture::pixelsPerUnit)
        .Field("shape", &PaintableTexture::shape)
        .Field("shapeGrow", &PaintableTexture::shapeGrow);
}

const std::vector<PaintableTexture*>& PaintableTexture::all() {
    return textures;
}

void PaintableTexture::Awake() {
    EnsurePixels();
}

void PaintableTexture::OnEnable() {
    textures.push_back(this);
}

void PaintableTexture::OnDisable() {
    std::erase(textures, this);
}

const std::uint32_t* PaintableTexture::pixels() const {
    return live_ ? live_->livePixels() : nullptr;
}

void PaintableTexture::EnsurePixels() {
    // The copy is made once; later calls keep the painted pixels.
    if (live_) return;
    Ref<Sprite>* slot = nullptr;
    Vec2 units;
    // An Image takes precedence when both components are present. Its size comes from its
    // rectangle, a sprite's from the sprite's own pixel size.
    if (auto* image = GetComponent<Image>()) {
        slot = &image->sprite;
        if (const RectTransform* rt = image->rectTransform()) units = rt->size();
    } else if (auto* renderer = GetComponent<SpriteRenderer>()) {
        slot = &renderer->sprite;
        if (renderer->sprite) units = renderer->sprite->pixelSize();
    }
    // At least one pixel each way, so an empty size still gives a valid buffer. 200 units at 0.5
    // pixels per unit make 100 pixels.
    width_ = std::max(1, int(std::lround(units.x * pixelsPerUnit)));
    height_ = std::max(1, int(std::lround(units.y * pixelsPerUnit)));
    live_ = Sprite::Live(width_, height_);
    std::uint32_t* px = live_->livePixels();
    if (!px) {
        width_ = height_ = 0;
        return;
    }
    // Read before the slot is given the live sprite below, or the copy would be drawn from itself.
    const Sprite* source = slot ? slot->Get() : nullptr;
    if (SDL_Surface* s = source ? source->Rasterise(width_, height_) : nullptr) {
        // Copied row by row because a surface's pitch may be larger than its width in bytes.
        for (int y = 0; y < height_; ++y)
            std::memcpy(px + std::size_t(y) * width_, static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                        std::size_t(width_) * 4);
        SDL_FreeSurface(s);
    } else {
        std::fill(px, px + pixelCount(), 0xFFFFFFFFu);  // no picture: opaque white, tinted as the picture is
    }
    if (SDL_Surface* s = shape ? shape->Rasterise(width_, height_) : nullptr) {
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(pixelCount()));
        for (int y = 0; y < height_; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < width_; ++x) alpha[std::size_t(y) * width_ + x] = std::uint8_t(row[x] >> 24);
        }
        SDL_FreeSurface(s);
        GrowAlpha(alpha, width_, height_, std::clamp(shapeGrow, 0, 64));
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            // Multiplies the two alphas and leaves the colour alone: a picture alpha of 200 under
            // a shape alpha of 128 gives 25600 / 255 = 100.
            const std::uint32_t a = ((px[i] >> 24) * alpha[i]) / 255;
            px[i] = (px[i] & 0x00FFFFFFu) | (a << 24);
        }
    }
    if (slot) {
        // Scaled by the same factor as the pixel size, so a sprite keeps its world size: 200
        // pixels at 100 per unit become 100 pixels at 50 per unit at a factor of 0.5, both 2 units
        // wide.
        live_->pixelsPerUnit = source ? source->pixelsPerUnit * pixelsPerUnit : 100;
        *slot = Ref<Sprite>(live_.get());
    }
    // Taken after the shape is applied, so Restore returns to the masked picture and not to the
    // bare one.
    original_.assign(px, px + pixelCount());
}

bool PaintableTexture::ScreenToPixel(Vec2 screen, Vec2& out) const {
    Vec3 c[4];  // bottom left, top left, top right, bottom right
    Vec2 p;
    if (auto* image = GetComponent<Image>(); image && image->rectTransform()) {
        const Canvas* canvas = CanvasAbove(gameObject());
        if (!canvas) return false;
        image->rectTransform()->GetWorldCorners(c);
        p = canvas->ScreenToCanvas(screen);
    } else if (auto* renderer = GetComponent<SpriteRenderer>()) {
        const Camera* camera = Camera::main();
        if (!camera) return false;
        renderer->GetWorldCorners(c);
        const Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        p = {w.x, w.y};
    } else {
        return false;
    }
    // Pixel rows run downwards, so the top left corner is the origin and the second axis points to
    // the bottom left.
    const Vec2 origin{c[1].x, c[1].y};  // the top left
    const Vec2 across = Vec2{c[2].x, c[2].y} - origin, down = Vec2{c[0].x, c[0].y} - origin;
    const float aa = across.x * across.x + across.y * across.y, dd = down.x * down.x + down.y * down.y;
    // A picture with a collapsed edge, or one without pixels, has no mapping.
    if (aa <= 0 || dd <= 0 || width_ <= 0) return false;
    const Vec2 d = p - origin;
    // Projects the point on each edge, which also works for a rotated picture. The result is not
    // clamped, so points outside give values below 0 or above the size. On an edge 4 units long
    // and 200 pixels wide, 1 unit along gives 1 * 4 / 16 * 200 = 50.
    out = {(d.x * across.x + d.y * across.y) / aa * float(width_),
           (d.x * down.x + d.y * down.y) / dd * float(height_)};
    return true;
}

float PaintableTexture::PixelsPerPictureUnit() const {
    Vec3 c[4];
    if (auto* image = GetComponent<Image>(); image && image->rectTransform())
        image->rectTransform()->GetWorldCorners(c);
    else if (auto* renderer = GetComponent<SpriteRenderer>())
        renderer->GetWorldCorners(c);
    else
        return 0;
    // Measured along the top edge, so it includes the picture's scale: 200 pixels over 4 units
    // give 50.
    const float w = (Vec2{c[2].x, c[2].y} - Vec2{c[1].x, c[1].y}).Length();
    return w > 0 ? float(width_) / w : 0;
}

void PaintableTexture::Dab(Vec2 center, float radius, const Brush& brush) {
    std::uint32_t* px = live_ ? live_->livePixels() : nullptr;
    if (!px || radius <= 0) return;
    // Clipped to the picture, with the upper bounds exclusive, so a dab partly or wholly outside
    // never touches memory beyond it.
    const int x0 = std::max(0, int(std::floor(center.x - radius))),
              x1 = std::min(width_, int(std::ceil(center.x + radius)) + 1);
    const int y0 = std::max(0, int(std::floor(center.y - radius))),
              y1 = std::min(height_, int(std::ceil(center.y + radius)) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    int target[4] = {0, 0, 0, 0};
    if (brush.mode == BrushMode::Paint) {
        const float v[4] = {brush.color.r, brush.color.g, brush.color.b, brush.color.a};
        for (int ch = 0; ch < 4; ++ch) target[ch] = int(std::lround(std::clamp(v[ch], 0.0f, 1.0f) * 255));
    }
    const float r2 = radius * radius;
    const float inner = std::clamp(brush.hardness, 0.0f, 1.0f) * radius, inner2 = inner * inner;
    // Starts inside out, so it stays empty until a pixel really changes and the test at the end
    // can tell.
    int cx0 = x1, cy0 = y1, cx1 = x0, cy1 = y0;  // the box of what changed
    for (int y = y0; y < y1; ++y) {
        // Distances are measured to pixel centres, half a pixel in from the corner.
        const float dy = float(y) + 0.5f - center.y;
        std::uint32_t* row = px + std::size_t(y) * width_;
        for (int x = x0; x < x1; ++x) {
            const float dx = float(x) + 0.5f - center.x;
            const float d2 = dx * dx + dy * dy;
            if (d2 > r2) continue;
            // 256 at full strength, which takes every channel all the way.
            const int k = d2 <= inner2 ? 256 : std::max(1, int(brush.Strength(std::sqrt(d2), radius) * 256));
            const std::uint32_t old = row[x];
            std::uint32_t now = 0;
            if (k == 256) {
                now = std::uint32_t(target[3]) << 24 | std::uint32_t(target[0]) << 16 |
                      std::uint32_t(target[1]) << 8 | std::uint32_t(target[2]);
            } else {
                for (int ch = 0; ch < 4; ++ch) {
                    const int v = int((old >> kShift[ch]) & 0xFF);
                    // Moves each channel by k / 256 of the way to its target and cannot overshoot:
                    // 200 towards 0 at k = 128 gives 200 - 100 = 100.
                    now |= std::uint32_t(v + (target[ch] - v) * k / 256) << kShift[ch];
                }
            }
            // Pixels already at their result are left out of the counts and the changed box, so
            // painting over a finished area does not mark the texture as painted.
            if (now == old) continue;
            row[x] = now;
            // Each channel adds 1, 0 or -1 as it crosses the threshold: going from 200 to 100 at
            // threshold 127 gives 0 - 1 = -1. Any other code that writes pixels must keep these
            // counts in step too.
            for (Tally& t : tallies_)
                for (int ch = 0; ch < 4; ++ch)
                    t.counts[ch] += (int((now >> kShift[ch]) & 0xFF) > t.threshold) -
                                    (int((old >> kShift[ch]) & 0xFF) > t.threshold);
            cx0 = std::min(cx0, x), cx1 = std::max(cx1, x + 1), cy0 = std::min(cy0, y),
            cy1 = std::max(cy1, y + 1);
        }
    }
    if (cx0 < cx1) Changed(cx0, cy0, cx1, cy1);
}

void PaintableTexture::Stroke(Vec2 from, Vec2 to, float radius, const Brush& brush) {
    const float length = (to - from).Length();
    // Dabs lie at most a quarter radius apart, or one pixel for small brushes, so they overlap
    // into a line. Radius 20 gives a spacing of 5, and a length of 12 then takes 3 steps of 4
    // pixels.
    const float spacing = std::max(1.0f, radius * 0.25f);
    const int steps = std::max(1, int(std::ceil(length / spacing)));
    // Begins at step 1, so the start point gets no dab of its own; joined strokes thus do not
    // paint their shared point twice. A stroke of no length still makes one dab at its end.
    for (int i = 1; i <= steps; ++i) Dab(from + (to - from) * (float(i) / float(steps)), radius, brush);
}

void PaintableTexture::Changed(int x0, int y0, int x1, int y1) {
    painted_ = true;
    live_->MarkChanged(x0, y0, x1, y1);
}

void PaintableTexture::Restore() {
    std::uint32_t* px = live_ ? live_->livePixels() : nullptr;
    // Without strokes since the last restore there is nothing to copy or mark.
    if (!px || !painted_) return;
    std::copy(original_.begin(), original_.end(), px);
    // The original counts were stored by Watch, so no pixel has to be counted again.
    for (Tally& t : tallies_) t.counts = t.original;
    live_->MarkChanged(0, 0, width_, height_);
    painted_ = false;
}

void PaintableTexture::Watch(int threshold) {
    // Watching may come before Awake, and the counts below need the pixels.
    EnsurePixels();
    for (Tally& t : tallies_)
        if (t.threshold == threshold) {
            // Watchers of the same threshold share one tally, and each needs its own Unwatch
            // before the tally goes.
            ++t.users;
            return;
        }
    Tally t;
    t.threshold = threshold;
    t.users = 1;
    // Current and original counts are taken separately because the texture may already be painted
    // when watching starts.
    t.counts = Recount(threshold);
    t.original = CountAbove(original_.data(), original_.size(), threshold);
    tallies_.push_back(t);
}

void PaintableTexture::Unwatch(int threshold) {
    for (auto it = tallies_.begin(); it != tallies_.end(); ++it)
        if (it->threshold == threshold && --it->users <= 0) {
            tallies_.erase(it);
            return;
        }
}

PaintableTexture::Counts PaintableTexture::CountsAbove(int threshold) const {
    // Only watched thresholds have an answer here; others give zeros, and Recount is the full scan
    // that works for any threshold.
    for (const Tally& t : tallies_)
        if (t.threshold == threshold) return t.counts;
    return {};
}

PaintableTexture::Counts PaintableTexture::Recount(int threshold) const {
    const std::uint32_t* px = pixels();
    return px ? CountAbove(px, std::size_t(pixelCount()), threshold) : Counts{};
}

void UndoAllStrokes::Reflect(FieldsOf<UndoAllStrokes>& f) {
    f.Field("textures", &UndoAllStrokes::textures);
}

bool UndoAllStrokes::Run() {
    std::vector<PaintableTexture*> chosen;
    // Here the name means this action's own list, not the file's. An empty list selects all the
    // listed textures, but one holding only null references selects none.
    if (textures.empty()) chosen = PaintableTexture::all();
    for (const Ref<PaintableTexture>& t : textures)
        if (t) chosen.push_back(t.Get());
    bool undone = false;
    for (PaintableTexture* t : chosen) {
        // Asked before Restore, which clears the painted state. The restore is a separate
        // statement, so it runs for each texture even once the result is true.
        undone = undone || t->IsPainted();
        t->Restore();
    }
    return undone;
}

}  // namespace lb
