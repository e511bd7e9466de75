// ScreenLoad: the first screen; tap to play leads home and starts the menu music.
#pragma once

#include "ui/ScreenBase.h"

namespace lb {

class Button;

class ScreenLoad : public ScreenBase {
public:
    LB_OBJECT(ScreenLoad, ScreenBase)
    static void Reflect(FieldsOf<ScreenLoad>& f);

    Ref<Button> btnTapToPlay;

    void OnInit() override;
    void OnBtnTapToPlayClick();
};

}  // namespace lb
