// The popup registry.
#include "ui/PopupManager.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

void PopupManager::Reflect(FieldsOf<PopupManager>& f) {
    f.Field("arrPopups", &PopupManager::arrPopups);
}

PopupBase* PopupManager::Find(const std::string& name) const {
    auto it = dicPopups.find(name);
    return it == dicPopups.end() ? nullptr : it->second.Get();
}

void PopupManager::Start() {
    instance_ = this;
    for (auto& p : arrPopups)
        if (p) dicPopups.emplace(p->GetName(), p);
    for (auto& p : arrPopups)
        if (p) {
            p->OnInit();
            p->OnHide();
        }
}
void PopupManager::OnDestroy() {}

}  // namespace lb
