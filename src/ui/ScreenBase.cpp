// Screens, and the drawing order that decides which screen or popup is on top.
#include "ui/ScreenBase.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace lb {

namespace {

/// The place of the object's root canvas in the drawing order, then its index under each ancestor from the
/// scene's root down: comparing two such keys compares their drawing order.
std::vector<int> DrawKey(const GameObject* g) {
    std::vector<int> path;
    const Canvas* canvas = nullptr;
    for (const GameObject* at = g; at; at = at->parent()) {
        if (const Canvas* c = at->GetComponent<Canvas>()) canvas = c;
        int index = 0;
        if (const GameObject* parent = at->parent()) {
            while (std::size_t(index) < parent->childCount() && parent->child(std::size_t(index)) != at)
                ++index;
        } else if (const Scene* scene = at->scene()) {
            const auto& roots = scene->roots();
            while (std::size_t(index) < roots.size() && roots[std::size_t(index)].get() != at) ++index;
        }
        path.push_back(index);
    }
    int canvasOrder = -1;
    if (canvas) {
        const auto roots = Canvas::RootsInDrawOrder();
        const Canvas* root = const_cast<Canvas*>(canvas)->rootCanvas();
        auto it = std::find(roots.begin(), roots.end(), root);
        if (it != roots.end()) canvasOrder = int(it - roots.begin());
    }
    path.push_back(canvasOrder);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

bool DrawnAbove(const GameObject* a, const GameObject* b) {
    if (!a || !b) return a != nullptr;
    // A parent is drawn before its children, so a shorter key that is a prefix of a longer one is below it.
    return DrawKey(b) < DrawKey(a);
}

void ScreenBase::OnShow() {
    gameObject()->SetActive(true);
}
void ScreenBase::OnHide() {
    gameObject()->SetActive(false);
}

}  // namespace lb
