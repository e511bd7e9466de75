// PaintableTexture: a picture's own copy of its pixels that painters paint on or erase, with running counts
// of the pixels whose channels are above thresholds, and the undo of every stroke.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/paint/Brush.h"
#include "platform/scene/Component.h"

namespace lb {

class Sprite;

/// Sits on an object with an Image or a SpriteRenderer. When it wakes it rasterises the picture's sprite into
/// a pixel copy of its own and puts a live sprite of those pixels in the picture's place: drawing then
/// uploads only the region that strokes changed since the last frame drawn.
///
/// Counts are kept per threshold asked for (Watch): every dab updates them from the pixels it changes, so
/// reading them never recounts.
class PaintableTexture : public Component {
public:
    LB_OBJECT(PaintableTexture, Component)
    static void Reflect(FieldsOf<PaintableTexture>& f);

    using Counts = std::array<long long, 4>;  // pixels above the threshold, per PaintChannel

    PaintableTexture();
    ~PaintableTexture() override;

    /// Pixels of the copy per unit of the picture: per canvas unit of an image's rectangle (its size when the
    /// texture wakes), per pixel of a sprite renderer's sprite. 0.5 draws an image at its own size on a screen
    /// 540 pixels wide.
    float pixelsPerUnit = 0.5f;
    /// When set, the copy takes this picture's outline: its alpha is multiplied by the shape's (a cover cut
    /// to the silhouette of what it hides).
    Ref<Sprite> shape;
    /// Widens the shape's outline by this many pixels of the copy, so that its rim hides the picture's.
    int shapeGrow = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int width() const { return width_; }
    int height() const { return height_; }
    long long pixelCount() const { return static_cast<long long>(width_) * height_; }
    /// The pixels, ARGB8888 (alpha in the top byte), row by row from the top; empty before Awake.
    const std::uint32_t* pixels() const;

    /// Where the screen point (pixels from the bottom left) falls on the pixel copy, in pixels from its top
    /// left (outside the copy for a point beside the picture); false when the picture cannot be placed.
    bool ScreenToPixel(Vec2 screen, Vec2& out) const;
    /// Copy pixels per unit of the picture's drawn width (the brush size's units).
    float PixelsPerPictureUnit() const;

    /// One round dab centred at `center` (copy pixels) of `radius` pixels.
    void Dab(Vec2 center, float radius, const Brush& brush);
    /// Dabs from `from` (not included) to `to`, close enough together that a fast stroke leaves no gap.
    void Stroke(Vec2 from, Vec2 to, float radius, const Brush& brush);
    /// Back to the pixels it woke with.
    void Restore();
    /// True once a stroke changed a pixel since waking or the last Restore.
    bool IsPainted() const { return painted_; }

    /// Starts (or shares) the running counts for `threshold` (0 to 255: a channel counts above it).
    void Watch(int threshold);
    void Unwatch(int threshold);
    /// The running counts for a watched threshold; zeros for one not watched.
    Counts CountsAbove(int threshold) const;
    /// Counts every pixel again (what the running counts must always equal).
    Counts Recount(int threshold) const;

    /// Every enabled paintable texture of the scene.
    static const std::vector<PaintableTexture*>& all();

private:
    struct Tally {
        int threshold = 0;
        int users = 0;
        Counts counts{};
        Counts original{};
    };
    void EnsurePixels();
    void Changed(int x0, int y0, int x1, int y1);

    std::unique_ptr<Sprite> live_;
    std::vector<std::uint32_t> original_;
    std::vector<Tally> tallies_;
    int width_ = 0, height_ = 0;
    bool painted_ = false;
};

/// The painting facility's undo of every stroke: restores the listed textures (none listed: every paintable
/// texture of the scene) to the pixels they woke with.
class UndoAllStrokes : public Component {
public:
    LB_OBJECT(UndoAllStrokes, Component)
    static void Reflect(FieldsOf<UndoAllStrokes>& f);

    std::vector<Ref<PaintableTexture>> textures;

    /// True when a stroke was there to undo.
    bool Run();
};

}  // namespace lb
