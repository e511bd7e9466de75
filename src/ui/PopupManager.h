// PopupManager: registers the popups by type, hands them out, shows and hides them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "ui/PopupBase.h"

namespace lb {

class PopupManager : public Component {
public:
    LB_OBJECT(PopupManager, Component)
    static void Reflect(FieldsOf<PopupManager>& f);

    /// Every popup of the game (content).
    std::vector<Ref<PopupBase>> arrPopups;
    std::unordered_map<std::string, Ref<PopupBase>> dicPopups;

    static PopupManager* Instance() { return instance_.Get(); }

    /// The popup registered under T's name; none, silently, when it is not there.
    template <class T>
    T* GetPopup() const {
        return dynamic_cast<T*>(Find(T::StaticTypeName()));
    }
    template <class T>
    T* ShowPopup() {
        PopupBase* p = Find(T::StaticTypeName());
        if (p) p->OnShow();
        return dynamic_cast<T*>(p);
    }
    template <class T>
    T* HidePopup() {
        PopupBase* p = Find(T::StaticTypeName());
        if (p) p->OnHide();
        return dynamic_cast<T*>(p);
    }

    /// Registers every popup, then runs OnInit and OnHide on each: every popup starts hidden.
    void Start() override;
    void OnDestroy() override;

    /// The active popup drawn on top of the others; none when no popup is open.
    PopupBase* TopOpenPopup() const;

private:
    PopupBase* Find(const std::string& name) const;

    static inline Ref<PopupManager> instance_;
};

}  // namespace lb
