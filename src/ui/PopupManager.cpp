// The popup registry.
#include "ui/PopupManager.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "ui/ScreenBase.h"

namespace lb {

// Indexes the popups by type name in Start, for the lookups of the header's templates, and finds
// the topmost open one by draw order.
void PopupManager::Reflect(FieldsOf<PopupManager>& f) {
    f.Field("arrPopups", &PopupManager::arrPopups);
}

PopupBase* PopupManager::Find(const std::string& name) const {
    auto it = dicPopups.find(name);
    return it == dicPopups.end() ? nullptr : it->second.Get();
}

void PopupManager::Start() {
    instance_ = this;
    dicPopups.clear();
    // With two popups of one name the first stays registered; the second is still initialised and
    // hidden.
    for (auto& p : arrPopups)
        if (p) dicPopups.emplace(p->GetName(), p);
    // A second pass, so that an OnInit can already look up any registered popup.
    for (auto& p : arrPopups)
        if (p) {
            p->OnInit();
            p->OnHide();
        }
}

PopupBase* PopupManager::TopOpenPopup() const {
    PopupBase* top = nullptr;
    for (const auto& p : arrPopups) {
        if (!p || !p->gameObject()->activeInHierarchy()) continue;
        if (!top || DrawnAbove(p->gameObject(), top->gameObject())) top = p.Get();
    }
    return top;
}

void PopupManager::OnDestroy() {
    for (auto& p : arrPopups)
        if (p) p->OnRelease();
}

}  // namespace lb
