// Brush: how a painter changes the pixels under a finger, and the colour channels the pixel counters read.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Enum.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

enum class BrushMode { Erase, Paint };

template <>
struct EnumInfo<BrushMode> {
    static constexpr std::string_view name = "BrushMode";
    static constexpr std::pair<BrushMode, std::string_view> values[] = {{BrushMode::Erase, "Erase"},
                                                                        {BrushMode::Paint, "Paint"}};
};

/// A colour channel of a pixel, in the order the counters keep them.
enum class PaintChannel { Red = 0, Green = 1, Blue = 2, Alpha = 3 };

template <>
struct EnumInfo<PaintChannel> {
    static constexpr std::string_view name = "PaintChannel";
    static constexpr std::pair<PaintChannel, std::string_view> values[] = {{PaintChannel::Red, "Red"},
                                                                           {PaintChannel::Green, "Green"},
                                                                           {PaintChannel::Blue, "Blue"},
                                                                           {PaintChannel::Alpha, "Alpha"}};
};

struct Brush {
    LB_RECORD(Brush)
    static void Reflect(FieldsOf<Brush>& f);

    /// Diameter in the picture's units (canvas units for an image, world units for a sprite).
    float size = 100;
    /// 1: full strength to the rim; lower values fade from hardness x radius out to the rim.
    float hardness = 1;
    /// Erase takes every channel towards 0 (transparent black); Paint takes them towards `color`.
    BrushMode mode = BrushMode::Erase;
    Color color;

    /// The strength (0 to 1) at `distance` from the centre, for a brush of `radius` (same units).
    float Strength(float distance, float radius) const;
};

}  // namespace lb
