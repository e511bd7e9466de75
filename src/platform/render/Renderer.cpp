// The list of renderers the render system draws.
#include "platform/render/Renderer.h"

#include "platform/scene/EnabledList.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

namespace {
// Keeps one shared list of the enabled renderers: OnEnable adds the object, OnDisable removes it
// and all() hands the list out by reference. The list is built on the first call, so the slot
// pointer passed then is the one it keeps.
EnabledList<Renderer>& Renderers(int Renderer::*slot) {
    static EnabledList<Renderer> list(slot);
    return list;
}
}  // namespace

void Renderer::Reflect(FieldsOf<Renderer>& f) {
    f.Field("sortingLayerName", &Renderer::sortingLayerName).Field("sortingOrder", &Renderer::sortingOrder);
}

const std::vector<Renderer*>& Renderer::all() {
    return Renderers(&Renderer::listSlot_).Items();
}

void Renderer::OnEnable() {
    Renderers(&Renderer::listSlot_).Add(this);
}

void Renderer::OnDisable() {
    Renderers(&Renderer::listSlot_).Remove(this);
}

}  // namespace lb
