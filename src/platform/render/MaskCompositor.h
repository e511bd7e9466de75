// MaskCompositor: draws a sprite only inside (or only outside) the sprite masks of the scene, pixel by pixel.
//
// The software renderer has no blend mode that multiplies a picture's alpha by a mask's, so the picture is
// composed on the CPU: every pixel of its box on screen takes the picture's colour and its alpha times the
// mask's alpha there (or one minus it), and the result is drawn at its own size. Pictures and masks may be
// rotated or scaled.
#pragma once

#include "platform/math/Vector.h"

namespace lb {

class RenderContext;
class Sprite;

/// `quad` is the picture's corners on screen (bottom left, top left, top right, bottom right, in pixels);
/// `inside` chooses visible inside the masks (true) or outside them.
void DrawMasked(RenderContext& rc, const Sprite& sprite, const Vec2 quad[4], Color tint, bool inside);

}  // namespace lb
