// Easing curves for tweens: progress 0..1 in, eased progress out.
#pragma once

namespace lb {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The tweening facility's default easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for t in 0..1; 0 gives 0 and 1 gives 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace lb
