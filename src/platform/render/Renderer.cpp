// The list of renderers the render system draws.
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/scene/FieldCodec.h"

namespace lb {
namespace {
std::vector<Renderer*> renderers;
}

void Renderer::Reflect(FieldsOf<Renderer>& f) {
    f.Field("sortingLayerName", &Renderer::sortingLayerName).Field("sortingOrder", &Renderer::sortingOrder);
}

const std::vector<Renderer*>& Renderer::all() {
    return renderers;
}

void Renderer::OnEnable() {
    renderers.push_back(this);
}

void Renderer::OnDisable() {
    std::erase(renderers, this);
}

}  // namespace lb
