// Labels: text rendered at the size it is drawn and cached by content.
#include "platform/ui/Label.h"

#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace lb {

// Draws text at its final pixel size instead of stretching a finished picture. Draw combines the
// canvas scale with the object's own scale, StyleAt turns that into a text style in whole pixels,
// and the render context draws it into the element's corners.
void Label::Reflect(FieldsOf<Label>& f) {
    f.Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("bold", &Label::bold)
        .Field("alignment", &Label::alignment)
        .Field("verticalAlignment", &Label::verticalAlignment)
        .Field("wrap", &Label::wrap)
        .Field("autoSize", &Label::autoSize)
        .Field("minFontSize", &Label::minFontSize)
        .Field("lineSpacing", &Label::lineSpacing);
}

TextStyle Label::StyleAt(float scale) const {
    TextStyle s;
    // Rounds to whole pixels and never below 1: size 48 at scale 0.5625 becomes 27.
    s.fontSize = std::max(1, int(std::lround(fontSize * scale)));
    s.minFontSize = std::max(1, int(std::lround(minFontSize * scale)));
    s.bold = bold;
    s.align = alignment;
    s.verticalAlign = verticalAlignment;
    s.wrap = wrap;
    s.autoSize = autoSize;
    s.lineSpacing = lineSpacing;
    // Alpha stays at 1 because Draw passes the real alpha separately; fading therefore leaves the
    // style unchanged.
    s.color = {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, 1};
    return s;
}

void Label::Draw(RenderContext& rc, float alpha) {
    Vec2 q[4];
    ScreenQuad(rc, q);
    rc.DrawText(text, StyleAt(rc.canvasScale() * transform()->lossyScale().y), q,
                color.a * stateTint.a * alpha);
}

}  // namespace lb
