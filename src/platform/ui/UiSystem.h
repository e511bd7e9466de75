// UiSystem: lays out every canvas, raycasts pointers against the UI and delivers pointer events.
//
// Each frame, after the touches are read: canvases are fitted to the screen and laid out, and the FillScreen
// backdrops stretched over the whole screen; then every touch (the mouse acts as a finger) is raycast
// against the raycast targets, topmost first, and turned into enter, down, begin drag (once the pointer has
// moved `dragThreshold` pixels from where it went down), drag, up, click (when released over what it
// pressed, without having dragged), drop (over the element under the pointer) and end drag, in that order.
#pragma once

#include <map>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class Canvas;
class Graphic;
class Renderer;
class GameObject;

class UiSystem final : public EngineSystem {
public:
    /// Pixels a pointer must move from where it went down before a drag begins.
    static constexpr float kDragThreshold = 10;

    /// A widget, or a renderer (sprite, line, mesh, particles) placed inside a canvas, drawn in canvas units
    /// in hierarchy order with the widgets.
    struct DrawItem {
        Graphic* graphic = nullptr;
        Renderer* renderer = nullptr;
        const Canvas* canvas = nullptr;  // the root canvas it is drawn on
        float alpha = 1;
        /// Every ray-blocking group above lets rays hit it.
        bool blocksRaycasts = true;
        bool clipped = false;
        Vec2 clipMin, clipMax;  // canvas units
    };

    void OnInput() override;

    /// Fits the root canvases to the screen, places every layout rectangle and stretches the FillScreen
    /// backdrops.
    void UpdateLayout();
    /// Every active graphic and renderer of every canvas, back to front.
    std::vector<DrawItem> DrawList() const;
    /// The raycast targets under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;
    /// The topmost raycast target's object under a screen point; null when none.
    GameObject* Raycast(Vec2 screen) const;
    /// True when the pointer `pointerId` (a finger id; any pointer for -2) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = -2) const;

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> hovered;
    };
    void Press(PointerState& p);
    void Move(PointerState& p);
    void Release(PointerState& p);
    void Hover(PointerState& p, GameObject* target);

    std::map<int, PointerState> pointers_;
};

}  // namespace lb
