// PopupNotification: a short notice that slides in and closes itself.
#pragma once

#include <string>

#include "ui/PopupBase.h"

namespace lb {

class Label;

class PopupNotification : public PopupBase {
public:
    LB_OBJECT(PopupNotification, PopupBase)
    static void Reflect(FieldsOf<PopupNotification>& f);

    static constexpr float kStartY = -1000;
    static constexpr float kSlideSeconds = 1.0f;

    /// May be empty.
    Ref<Label> tmpNotiContent;
    /// The anchored vertical position at which the slide ends.
    float endShowValue = -800;

    void OnShow() override;
    void SetNotification(const std::string& text);
    /// Opens the notice with the text of a localisation key in the player's language; nothing without a
    /// popup manager.
    static void ShowLocalised(const char* key);
};

}  // namespace lb
