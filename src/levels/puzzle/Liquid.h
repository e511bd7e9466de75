// Liquid levels: glasses of stacked coloured layers; the top layer pours from glass to glass, and a shaken
// glass mixes a red layer lying on a blue one (or the reverse) into purple.
#pragma once

#include <cstdint>
#include <vector>

#include "core/LevelItem.h"
#include "input/InputHandler.h"
#include "platform/scene/Enum.h"

namespace lb {

class BoxCollider2D;
class Liquid;

enum class LiquidColor : std::int32_t { None = 0, Red = 1, Blue = 2 };

template <>
struct EnumInfo<LiquidColor> {
    static constexpr std::string_view name = "LiquidColor";
    static constexpr std::pair<LiquidColor, std::string_view> values[] = {
        {LiquidColor::None, "None"}, {LiquidColor::Red, "Red"}, {LiquidColor::Blue, "Blue"}};
};

/// The roots of the liquid levels: everything they do comes from their glasses and their input.
class Level_25 : public LevelItem {
public:
    LB_OBJECT(Level_25, LevelItem)
};
class Level_26 : public LevelItem {
public:
    LB_OBJECT(Level_26, LevelItem)
};

/// What the finger can hold in a liquid level: a glass or a layer.
class CylinderObject : public Component {
public:
    LB_OBJECT(CylinderObject, Component)

    virtual void OnSelect() {}
    virtual void OnRelease() {}
    /// Follows the finger (world x and y), keeping its depth.
    virtual void OnDrag(Vec3 pos);
};

/// A glass: its layers from the bottom up, each layer's place, and its own place to go back to.
class Cylinder : public CylinderObject {
public:
    LB_OBJECT(Cylinder, CylinderObject)
    static void Reflect(FieldsOf<Cylinder>& f);

    /// Where a first layer sits.
    Ref<Transform> tfTail;
    /// Bottom to top; set by the content.
    std::vector<Ref<Liquid>> liquidList;
    /// The world place of each layer, in the same order.
    std::vector<Vec3> liquidPosList;
    Vec3 positionCache;
    /// Dragged since it was picked.
    bool isDrag = false;

    /// Records the starting layers' places and its own.
    void Awake() override;

    /// True when `liquid` is the top layer (never for an empty glass).
    bool IsLast(const Liquid* liquid) const;
    /// Drops the top layer from the lists.
    void OnRemoveLiquid();
    /// Takes `liquid` as its new top layer.
    void AddLiquid(Liquid* liquid);
    /// Sends a layer to its place: a top layer to its own, another to the top of this glass (at tfTail when
    /// empty, otherwise half its collider's height above the top layer's place).
    void SetLiquidPosition(Liquid* liquid);

    void OnDrag(Vec3 pos) override;
    /// The shake: back to its place, and after a drag the lowest red-and-blue pair mixes into purple, which
    /// wins the level (no sound). A glass that holds red and blue apart answers with CLICK_WRONG instead.
    void OnRelease() override;

    /// Gives each layer its drawing order, bottom first.
    void StackOrder();

private:
    bool Holds(LiquidColor color) const;
    /// Where SetLiquidPosition sends `liquid`.
    Vec3 PlaceOf(const Liquid& liquid) const;
};

/// A layer of liquid: a picture with a box collider, in a glass.
class Liquid : public CylinderObject {
public:
    LB_OBJECT(Liquid, CylinderObject)
    static void Reflect(FieldsOf<Liquid>& f);

    LiquidColor liquidColor = LiquidColor::None;
    /// The glass that holds it; set by the content for the starting layers.
    Ref<Cylinder> cylinder;
    Ref<BoxCollider2D> collider2D;

    bool IsLast() const;
    void SetCylinder(Cylinder* glass) { cylinder = glass; }
    /// Drawn over every glass while held.
    void OnSelect() override;
    /// Back to its place.
    void OnRelease() override;
    /// Tints its picture.
    void SetColor(Color color);
};

/// Press on a top layer (or else a glass), drag it, let go: a layer let go over another glass pours there.
class CylinderInput : public InputHandler {
public:
    LB_OBJECT(CylinderInput, InputHandler)

    Ref<CylinderObject> selected;

    void OnSelect() override;
    /// The selection follows the finger where it was taken, without jumping its centre onto it.
    void OnDrag() override;
    void OnRelease() override;

private:
    /// From the finger to the selection's centre when it was taken.
    Vec2 grip;
};

}  // namespace lb
