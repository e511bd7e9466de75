// Ray-blocking groups.
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Decides whether the widgets at an object may be used, by walking from it up through its parents.
// The nearest enabled group that refuses, or that ignores its parents, settles the answer; if none
// does, the answer is yes.
void CanvasGroup::Reflect(FieldsOf<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::Interactable(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent()) {
        for (CanvasGroup* c : g->GetComponents<CanvasGroup>()) {
            if (!c->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that refuses still does so when it
            // ignores its parents.
            if (!c->interactable) return false;
            if (c->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace lb
