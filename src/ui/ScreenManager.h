// ScreenManager: registers the screens by type, hands them out and keeps the back stack.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "ui/ScreenBase.h"

namespace lb {

class ScreenManager : public Component {
public:
    LB_OBJECT(ScreenManager, Component)
    static void Reflect(FieldsOf<ScreenManager>& f);

    /// Every screen of the game (content); after start-up the registered ones come first.
    std::vector<Ref<ScreenBase>> arrScreens;
    std::unordered_map<std::string, Ref<ScreenBase>> dicScreens;
    /// Screens to go back to, top last.
    std::vector<Ref<ScreenBase>> screenStack;

    /// The live manager, set when it starts; null before.
    static ScreenManager* Instance() { return instance_.Get(); }

    /// The screen registered under T's name; none (with "Invalid screen <name>") when it is not there.
    template <class T>
    T* GetScreen() const {
        return dynamic_cast<T*>(Find(T::StaticTypeName()));
    }
    /// As GetScreen, after calling the screen's OnShow.
    template <class T>
    T* ShowScreen() {
        ScreenBase* s = Find(T::StaticTypeName());
        if (s) s->OnShow();
        return dynamic_cast<T*>(s);
    }
    /// As GetScreen, after calling the screen's OnHide.
    template <class T>
    T* HideScreen() {
        ScreenBase* s = Find(T::StaticTypeName());
        if (s) s->OnHide();
        return dynamic_cast<T*>(s);
    }

    /// On top of the stack, unless the stack already holds it anywhere.
    void Push(ScreenBase* screen);
    /// The top of the stack, removed; none when empty.
    ScreenBase* Pop();
    /// Pops and shows what came out, if anything.
    void ShowBackScreen();
    void ClearStack();

    /// Registers every screen, then runs each one's OnInit.
    void Start() override;
    /// The back action: closes the topmost open popup, or else runs the topmost shown screen's OnBack.
    void Update() override;
    void OnDestroy() override;

    /// The active screen drawn on top of the others; none when no screen is shown.
    ScreenBase* TopShownScreen() const;

private:
    ScreenBase* Find(const std::string& name) const;

    static inline Ref<ScreenManager> instance_;
};

}  // namespace lb
