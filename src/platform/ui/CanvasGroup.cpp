// Ray-blocking groups.
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

void CanvasGroup::Reflect(FieldsOf<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
template <class F>
void ForGroups(const GameObject* object, F&& f) {
    for (const GameObject* g = object; g; g = g->parent()) {
        for (CanvasGroup* c : g->GetComponents<CanvasGroup>()) {
            if (!c->enabled()) continue;
            f(*c);
            if (c->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float a = 1;
    ForGroups(object, [&](const CanvasGroup& c) { a *= c.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
    bool b = true;
    ForGroups(object, [&](const CanvasGroup& c) { b = b && c.blocksRaycasts; });
    return b;
}

bool CanvasGroup::Interactable(const GameObject* object) {
    bool b = true;
    ForGroups(object, [&](const CanvasGroup& c) { b = b && c.interactable; });
    return b;
}

}  // namespace lb
