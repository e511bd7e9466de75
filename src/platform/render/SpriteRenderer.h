// SpriteRenderer: a picture in the world, centred on its object, tinted, in a sorting layer.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Enum.h"

namespace lb {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <>
struct EnumInfo<SpriteMaskInteraction> {
    static constexpr std::string_view name = "SpriteMaskInteraction";
    static constexpr std::pair<SpriteMaskInteraction, std::string_view> values[] = {
        {SpriteMaskInteraction::None, "None"},
        {SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
        {SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"}};
};

class SpriteRenderer : public Renderer {
public:
    LB_OBJECT(SpriteRenderer, Renderer)
    static void Reflect(FieldsOf<SpriteRenderer>& f);

    Ref<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    /// Size in world units; (0, 0) takes the sprite's own size over its pixels per unit.
    Vec2 size;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    /// The drawn size in world units before the object's scale.
    Vec2 LocalSize() const;
    /// The corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec3 out[4]) const;
    void Render(RenderContext& rc) override;
};

/// A shape that shows or hides the sprites whose mask interaction asks for it, where they overlap it.
class SpriteMask : public Component {
public:
    LB_OBJECT(SpriteMask, Component)
    static void Reflect(FieldsOf<SpriteMask>& f);

    Ref<Sprite> sprite;
    Vec2 size;

    void GetWorldCorners(Vec3 out[4]) const;
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<SpriteMask*>& all();
};

}  // namespace lb
