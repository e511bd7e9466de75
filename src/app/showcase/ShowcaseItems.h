// The showcase scene's toys: a picture that can be dragged, an area that takes it when dropped, a button that
// counts taps, and the menu music. The showcase stands in for the menus until they exist.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class CanvasGroup;
class RectTransform;
class ParticleEmitter;
class Label;

class ShowcaseDraggable : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
public:
    LB_OBJECT(ShowcaseDraggable, Component)

    bool placed = false;

    void Awake() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    RectTransform* rect_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Vec2 home_;
};

class ShowcaseDropArea : public Component, public IDropHandler {
public:
    LB_OBJECT(ShowcaseDropArea, Component)
    static void Reflect(FieldsOf<ShowcaseDropArea>& f);

    /// Shown once something was dropped here.
    Ref<GameObject> doneMark;
    Ref<ParticleEmitter> celebration;

    void OnDrop(PointerEventData& e) override;
};

/// Counts the taps on the button it sits on with a click sound, and makes the world's bulb jump and sparkle.
class ShowcaseCounter : public Component {
public:
    LB_OBJECT(ShowcaseCounter, Component)
    static void Reflect(FieldsOf<ShowcaseCounter>& f);

    int taps = 0;
    Ref<GameObject> bulb;
    Ref<ParticleEmitter> sparkles;
    /// Shows the count.
    Ref<Label> counter;

    void Awake() override;

private:
    void OnTap();
};

/// Starts the menu music when the showcase starts.
class ShowcaseMusic : public Component {
public:
    LB_OBJECT(ShowcaseMusic, Component)
    void Start() override;
};

}  // namespace lb
