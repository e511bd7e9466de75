// Canvas: the root of a UI tree. Scales the reference resolution to the screen and maps canvas units
// (origin at the screen's centre, y up) to screen pixels. A pillarboxed canvas keeps the reference shape
// whole on screens wider than it.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class Camera;
class RectTransform;

class Canvas : public Component {
public:
    LB_OBJECT(Canvas, Component)
    static void Reflect(FieldsOf<Canvas>& f);

    Vec2 referenceResolution{1080, 1920};
    /// 0 scales by the screen's width, 1 by its height, between them a blend (in log space).
    float matchWidthOrHeight = 0;
    /// On a screen wider than the reference shape, the canvas scales by the height and its rectangle is the
    /// reference width, centred: the whole reference area shows, and the strips beside it are left to
    /// FillScreen backdrops. Other screens follow matchWidthOrHeight.
    bool pillarbox = false;
    /// Canvases are drawn in this order, after the world; higher is on top.
    int sortingOrder = 0;
    /// The camera the canvas is said to render with; canvases always draw over the world.
    Ref<Camera> worldCamera;

    /// Screen pixels per canvas unit (a nested canvas takes its root's).
    float scaleFactor() const;
    /// The root canvas's rectangle in canvas units: the screen's size, or the reference width by the screen's
    /// height when pillarboxed.
    Vec2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;

    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;

    /// The scale factor for a screen of `screen` pixels and a reference resolution.
    static float ScaleFor(Vec2 screen, Vec2 reference, float match, bool pillarbox = false);
    /// Whether `screen` is wider than the shape of `reference`: where a pillarboxed canvas leaves strips.
    static bool IsWiderThan(Vec2 screen, Vec2 reference);

    /// Sizes a root canvas's rectangle to the screen (called by the UI system before each layout pass).
    void FitScreen();

    void OnEnable() override;
    void OnDisable() override;
    /// The root canvases by sorting order (then enable order).
    static std::vector<Canvas*> RootsInDrawOrder();
};

}  // namespace lb
