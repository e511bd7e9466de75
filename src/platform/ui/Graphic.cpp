// Graphic basics.
#include "platform/ui/Graphic.h"

#include "platform/render/RenderContext.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lb {

// Supplies what drawn elements share: the saved colour and ray fields, and the step from a layout
// rectangle's world corners to pixel corners through the render context.
void Graphic::Reflect(FieldsOf<Graphic>& f) {
    f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Graphic::ScreenQuad(const RenderContext& rc, Vec2 out[4]) const {
    Vec3 w[4];
    if (const RectTransform* rt = rectTransform()) {
        rt->GetWorldCorners(w);
    } else {
        // Without a layout rectangle the four corners fall on one point, so the quad has no area.
        for (auto& c : w) c = transform()->position();
    }
    for (int i = 0; i < 4; ++i) out[i] = rc.CanvasToPixel(w[i]);
}

}  // namespace lb
