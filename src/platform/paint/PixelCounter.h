// PixelCounter and ChannelCounter: how many pixels of a paintable texture are coloured, per channel.
#pragma once

#include <vector>

#include "platform/paint/Brush.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/scene/Component.h"

namespace lb {

/// Watches one paintable texture (by default the one on its own object) at one threshold. The counts are the
/// texture's running ones: reading them costs nothing, whatever the texture's size.
class PixelCounter : public Component {
public:
    LB_OBJECT(PixelCounter, Component)
    static void Reflect(FieldsOf<PixelCounter>& f);

    /// Empty: the paintable texture on the same object.
    Ref<PaintableTexture> texture;
    /// A channel counts as coloured above this value (0 to 255).
    int threshold = 127;

    void OnEnable() override;
    void OnDisable() override;

    /// Pixels of the texture; 0 without one.
    long long Total() const;
    /// Pixels whose `channel` is above the threshold.
    long long Count(PaintChannel channel) const;

    /// Every enabled counter of the scene.
    static const std::vector<PixelCounter*>& all();

private:
    Ref<PaintableTexture> watched_;
};

/// Sums pixel counters for one channel: the base of the game's coverage counters.
class ChannelCounter : public Component {
public:
    LB_OBJECT(ChannelCounter, Component)
    static void Reflect(FieldsOf<ChannelCounter>& f);

    /// The counters to sum; empty: every counter of the scene.
    std::vector<Ref<PixelCounter>> counters;
    PaintChannel channel = PaintChannel::Alpha;
    /// Counts the pixels that are not coloured instead.
    bool inverse = false;

    /// The pixels of every watched texture.
    long long Total() const;
    /// The coloured pixels among them (the uncoloured ones when `inverse`).
    long long Count() const;
};

}  // namespace lb
