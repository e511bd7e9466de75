// FillScreen: stretches its layout rectangle over the whole screen, beyond its canvas's rectangle: the
// backdrop of a pillarboxed canvas, filling the strips beside it.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace lb {

class FillScreen : public Component {
public:
    LB_OBJECT(FillScreen, Component)
    static void Reflect(FieldsOf<FillScreen>& f);

    /// Sets the rectangle's anchors and offsets so that it covers the screen, whatever its parents'
    /// rectangles (unrotated ones), and lays out what is below it. The UI system calls it in every layout
    /// pass, after the canvases are laid out.
    void Fit();

    void OnEnable() override;
    void OnDisable() override;
    /// The enabled ones, parents before their children.
    static std::vector<FillScreen*> InLayoutOrder();
};

}  // namespace lb
