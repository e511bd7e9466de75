// The loading screen.
#include "ui/ScreenLoad.h"

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"

namespace lb {

void ScreenLoad::Reflect(FieldsOf<ScreenLoad>& f) {
    f.Field("btnTapToPlay", &ScreenLoad::btnTapToPlay);
}

void ScreenLoad::OnInit() {}
void ScreenLoad::OnBtnTapToPlayClick() {}

}  // namespace lb
