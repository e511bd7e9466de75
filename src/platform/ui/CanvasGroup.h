// CanvasGroup: the ray-blocking group of a UI subtree: whether it takes pointer rays, whether its widgets
// are interactable, and an alpha for all of it.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class GameObject;

class CanvasGroup : public Component {
public:
    LB_OBJECT(CanvasGroup, Component)
    static void Reflect(FieldsOf<CanvasGroup>& f);

    float alpha = 1;
    bool interactable = true;
    /// While false, pointer rays pass through the subtree to what lies beneath it.
    bool blocksRaycasts = true;
    /// Ignores the groups above it.
    bool ignoreParentGroups = false;

    /// Every group at or above `object` lets its widgets be used.
    static bool Interactable(const GameObject* object);
};

/// Clips the drawing and the pointer rays of its subtree to its rectangle (the viewport of a scroll view).
class RectMask : public Component {
public:
    LB_OBJECT(RectMask, Component)
};

}  // namespace lb
