// Labels: text rendered at the size it is drawn and cached by content.
#include "platform/ui/Label.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/text/TextServices.h"

namespace lb {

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
    s.fontSize = std::max(1, int(std::lround(fontSize * scale)));
    s.minFontSize = std::max(1, int(std::lround(minFontSize * scale)));
    s.bold = bold;
    s.align = alignment;
    s.verticalAlign = verticalAlignment;
    s.wrap = wrap;
    s.autoSize = autoSize;
    s.lineSpacing = lineSpacing;
    s.color = {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, 1};
    return s;
}

void Label::Draw(RenderContext& rc, float alpha) {
    if (text.empty()) return;
    Vec2 q[4];
    ScreenQuad(rc, q);
    const int w = int(std::lround((q[2] - q[1]).Length())), h = int(std::lround((q[0] - q[1]).Length()));
    if (w <= 0 || h <= 0) return;
    const TextStyle style = StyleAt(rc.canvasScale() * transform()->lossyScale().y);
    char head[160];
    std::snprintf(head, sizeof head, "text:%d/%d/%d/%d/%d/%d/%d/%.3f/%.4f,%.4f,%.4f:", style.fontSize,
                  style.minFontSize, int(style.bold), int(style.align), int(style.verticalAlign),
                  int(style.wrap), int(style.autoSize), style.lineSpacing, style.color.r, style.color.g,
                  style.color.b);
    SDL_Texture* texture = rc.textures().Get(std::string(head) + text, w, h, [&] {
        return Engine::Current().text().renderer.Render(text, style, w, h);
    });
    rc.DrawTexture(texture, q, {1, 1, 1, color.a * stateTint.a * alpha});
}

}  // namespace lb
