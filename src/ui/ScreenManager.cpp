// The screen registry and back stack.
#include "ui/ScreenManager.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

void ScreenManager::Reflect(FieldsOf<ScreenManager>& f) {
    f.Field("arrScreens", &ScreenManager::arrScreens);
}

ScreenBase* ScreenManager::Find(const std::string& name) const {
    auto it = dicScreens.find(name);
    if (it == dicScreens.end()) {
        Log::Error("Invalid screen ", name);
        return nullptr;
    }
    return it->second.Get();
}

void ScreenManager::Push(ScreenBase*) {}
ScreenBase* ScreenManager::Pop() { return nullptr; }
void ScreenManager::ShowBackScreen() {}
void ScreenManager::ClearStack() {}
void ScreenManager::Start() {
    instance_ = this;
    for (auto& s : arrScreens)
        if (s) dicScreens.emplace(s->GetName(), s);
    for (auto& s : arrScreens)
        if (s) s->OnInit();
}
void ScreenManager::OnDestroy() {}

}  // namespace lb
