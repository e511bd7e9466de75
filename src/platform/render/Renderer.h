// Renderer: the base of everything drawn by the world camera (sprites, lines, meshes, particles).
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class RenderContext;

class Renderer : public Component {
public:
    LB_OBJECT(Renderer, Component)
    static void Reflect(FieldsOf<Renderer>& f);

    std::string sortingLayerName = "Default";
    /// Drawing order inside the sorting layer; higher is drawn later (on top).
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Draws itself with the frame's camera mapping.
    virtual void Render(RenderContext& rc) = 0;

    /// Every enabled renderer, in the order they were enabled.
    static const std::vector<Renderer*>& all();

private:
    int listSlot_ = -1;  // place in the list of enabled renderers
};

}  // namespace lb
