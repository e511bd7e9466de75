// What the puzzle levels' input handlers share: the finger in the level's canvas, what lies under it, the
// wrong-answer signal, and keeping a dragged piece inside the play area.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"

namespace lb {

class Collider2D;
class Component;
class RectTransform;

/// The pointer (the first finger) in canvas units of the main canvas: origin at the centre, y up. The
/// puzzle levels are built from widgets, so this is the space their pieces and colliders live in.
Vec2 TouchInCanvas();

/// Every canvas-space collider under `point`, nearest first (Physics2D::OverlapPointAll's order).
std::vector<Collider2D*> CanvasHitsAt(Vec2 point);

/// The object of collider `c` (none for none), and the T on it.
GameObject* ObjectOf(Collider2D* c);
template <class T>
T* ComponentOf(Collider2D* c) {
    GameObject* g = ObjectOf(c);
    return g ? g->GetComponent<T>() : nullptr;
}

/// The first hit under `point` whose object carries a T; later hits are not looked at.
template <class T>
T* FirstHitWith(Vec2 point) {
    for (Collider2D* hit : CanvasHitsAt(point))
        if (T* t = ComponentOf<T>(hit)) return t;
    return nullptr;
}

/// The layout rectangle of `c`'s object; null for an object placed by a plain transform.
RectTransform* LayoutOf(const Component& c);

/// `position` (canvas space) moved the least that keeps the whole of `piece`, centred there, inside its
/// level's play area; unchanged when the level has none.
Vec2 InsidePlayArea(const RectTransform& piece, Vec2 position);

}  // namespace lb
