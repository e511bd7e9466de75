// ZoomSelect: the scene objects that the zoom levels' handlers pick, drag and let go, and its variants: the
// compass that wins, the pencil that scribbles a decoy line, level 36's decoys and its tree.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class LineRenderer;
class RectTransform;
class Level_36;

/// Follows drags in world space and goes back to its rest position when let go.
class ZoomSelect : public Component {
public:
    LB_OBJECT(ZoomSelect, Component)

    /// Caches the rest position.
    void Awake() override;
    virtual void OnSelect() {}
    /// Back to the rest position.
    virtual void OnRelease();
    /// To (x, y, 0).
    virtual void OnDrag(Vec2 positon);

protected:
    /// The layout rectangle that places this object; null for an object in the world.
    RectTransform* OwnRect();

    /// The rest position: the world position, or for a layout rectangle of a variant that says so, the
    /// anchored position (z 0).
    Vec3 positionCache;
};

/// Touched: shows the perfect circle, the right sound, and the win sequence.
class Compa : public ZoomSelect {
public:
    LB_OBJECT(Compa, ZoomSelect)
    static void Reflect(FieldsOf<Compa>& f);

    Ref<GameObject> circleObj;

    void OnSelect() override;
};

/// Touched: the wrong sound. Dragged: its line grows by the finger's point. Let go: home, line erased.
class Pencil : public ZoomSelect {
public:
    LB_OBJECT(Pencil, ZoomSelect)
    static void Reflect(FieldsOf<Pencil>& f);

    Ref<LineRenderer> lineRenderer;
    int pointCount = 0;

    void OnSelect() override;
    void OnRelease() override;
    void OnDrag(Vec2 positon) override;
};

/// A decoy of level 36: the wrong sound when touched, back home when let go. On a layout rectangle its
/// rest position is its anchored position.
class Level36Object : public ZoomSelect {
public:
    LB_OBJECT(Level36Object, ZoomSelect)

    void Awake() override;
    void OnSelect() override;
    void OnRelease() override;
};

/// Level 36's tree: grows to targetScale when picked, stays where it is dropped, and once on its target is
/// laid at tfTarget and follows no more drags.
class ZoomTree : public ZoomSelect {
public:
    LB_OBJECT(ZoomTree, ZoomSelect)
    static void Reflect(FieldsOf<ZoomTree>& f);

    Vec3 targetScale = Vec3::One();
    Ref<GameObject> target;
    Ref<Level_36> manager;
    Ref<GameObject> tfTarget;

    void OnInit(Level_36* level);
    void OnTarget(GameObject* reached);
    void OnSelect() override;
    void OnRelease() override {}
    void OnDrag(Vec2 positon) override;
};

}  // namespace lb
