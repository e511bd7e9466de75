// The screen registry, the back stack and the back action.
#include "ui/ScreenManager.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "ui/PopupManager.h"

namespace lb {

// Keeps the screens findable by name and routes the back action. Start fills dicScreens from
// arrScreens, and Find, which stands behind GetScreen, ShowScreen and HideScreen, reads that map,
// so lookups fail until Start has run. The back stack is separate from what is visible: callers
// Push a screen and ShowBackScreen later shows the latest one, whereas Update looks at the open
// popups and active screens.
void ScreenManager::Reflect(FieldsOf<ScreenManager>& f) {
    f.Field("arrScreens", &ScreenManager::arrScreens);
}

ScreenBase* ScreenManager::Find(const std::string& name) const {
    auto it = dicScreens.find(name);
    if (it == dicScreens.end() || !it->second) {
        Log::Error("Invalid screen ", name);
        return nullptr;
    }
    return it->second.Get();
}

void ScreenManager::Push(ScreenBase* screen) {
    if (!screen) return;
    for (const auto& s : screenStack)
        if (s.Get() == screen) return;
    screenStack.emplace_back(screen);
}

ScreenBase* ScreenManager::Pop() {
    // A screen destroyed while it waited on the stack reads empty; it is passed over.
    while (!screenStack.empty()) {
        Ref<ScreenBase> top = screenStack.back();
        screenStack.pop_back();
        if (top) return top.Get();
    }
    return nullptr;
}

void ScreenManager::ShowBackScreen() {
    if (ScreenBase* screen = Pop()) screen->OnShow();
}

void ScreenManager::ClearStack() {
    screenStack.clear();
}

void ScreenManager::Start() {
    instance_ = this;
    dicScreens.clear();
    std::vector<Ref<ScreenBase>> registered;
    std::vector<Ref<ScreenBase>> others;
    // Null entries and repeated names are set aside, not dropped, so the list keeps its length:
    // [A, null, A, B] becomes [A, B, null, A].
    for (auto& s : arrScreens) {
        if (!s) {
            others.push_back(s);
            continue;
        }
        const std::string screenName = s->GetName();
        if (dicScreens.count(screenName)) {
            Log::Error("Invalid screen name ", screenName, " on the object ", s->gameObject()->Path());
            others.push_back(s);
            continue;
        }
        dicScreens.emplace(screenName, s);
        registered.push_back(s);
    }
    // The registered screens come first, in registration order; the duplicates keep the places after them.
    registered.insert(registered.end(), others.begin(), others.end());
    arrScreens = std::move(registered);
    // A second pass, so that the name map is complete before the first OnInit runs. Duplicates get
    // OnInit too, although Find cannot return them.
    for (auto& s : arrScreens)
        if (s) s->OnInit();
}

ScreenBase* ScreenManager::TopShownScreen() const {
    ScreenBase* top = nullptr;
    for (const auto& s : arrScreens) {
        if (!s || !s->gameObject()->activeInHierarchy()) continue;
        if (!top || DrawnAbove(s->gameObject(), top->gameObject())) top = s.Get();
    }
    return top;
}

void ScreenManager::Update() {
    if (!Input::BackPressed()) return;
    if (PopupManager* popups = PopupManager::Instance()) {
        if (PopupBase* popup = popups->TopOpenPopup()) {
            popup->OnBack();
            // One press does one thing: with a popup open, the screen below must not get it as
            // well.
            return;
        }
    }
    if (ScreenBase* screen = TopShownScreen()) screen->OnBack();
}

void ScreenManager::OnDestroy() {
    for (auto& s : arrScreens)
        if (s) s->OnRelease();
}

}  // namespace lb
