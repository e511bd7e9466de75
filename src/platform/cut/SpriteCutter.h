// Sprite cutting: an object's picture and colliders split along a straight line into two objects.
#pragma once

#include <optional>

#include "platform/math/Vector.h"

namespace lb {

class GameObject;

struct CutPieces {
    GameObject* firstSide = nullptr;   // the cut object itself, now holding the side above the line
    GameObject* secondSide = nullptr;  // a new object holding the side below the line
};

/// Cuts `object` along the infinite line through `lineStart` and `lineEnd` (world coordinates): its
/// SpriteRenderers and MeshRenderers (the picture keeps its texture coordinates; a SpriteRenderer becomes a
/// MeshRenderer with the same sprite, colour, sorting layer and order, and the same size and flips) and
/// every collider on it. The object keeps the part above the line (larger world y; for a vertical line the
/// left part); a new object, a sibling under the same parent at the same world pose, gets the part below,
/// with the object's name, tag, layer and active flag copied. The new object gets no Rigidbody2D: the caller
/// gives it one. It holds only the transform, the picture and the colliders: the object's other components
/// and its children stay with the first side. A replaced component (a SpriteRenderer, a collider that
/// became polygons or moved) is destroyed at once, so handles to it read empty: keep the objects to cut,
/// not their components, when cutting several. A sprite's mask interaction is not kept (meshes are not
/// masked).
///
/// Colliders: boxes and polygons become PolygonCollider2D pieces; a circle or capsule the line crosses
/// becomes a polygon piece on each side (a 32-sided outline, cut); an edge collider is split into its runs
/// on each side. A part the line does not cross moves whole to its side, keeping its kind. A part that would
/// leave a piece thinner than the physics slop (5 mm, in metres), or a piece the physics world would refuse,
/// is not split but goes whole to the side that holds most of it.
///
/// Joints: a HingeJoint2D on the object whose anchor lies below the line moves to the new object and holds
/// on again (at the pivot it had) once the caller gives that object its body; a joint elsewhere that holds
/// on to the object's body at a point below the line lets go and holds on to the new object's body once it
/// has one. The rest stay as they are.
///
/// Returns nothing when the line does not split the object (misses it, touches a vertex, runs along an
/// edge, a zero-length line, or one side would be a sliver thinner than the physics slop), and refuses (an
/// error line naming the object, nothing changed) a collider outline the line would split while crossing
/// it more than twice (a concave outline). The object must be live in the scene. Pieces can be cut again.
std::optional<CutPieces> CutSprite(GameObject& object, Vec2 lineStart, Vec2 lineEnd);

}  // namespace lb
