// The loading screen.
#include "ui/ScreenLoad.h"

#include "foundation/AudioManager.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenManager.h"

namespace lb {

// Wires the tap button to a handler that hides this screen, shows ScreenHome through the
// ScreenManager and then starts the background music; a manager that does not exist just has its
// step skipped.
void ScreenLoad::Reflect(FieldsOf<ScreenLoad>& f) {
    f.Field("btnTapToPlay", &ScreenLoad::btnTapToPlay);
}

void ScreenLoad::OnInit() {
    if (btnTapToPlay) btnTapToPlay->onClick.Add(Action<>(this, &ScreenLoad::OnBtnTapToPlayClick));
}

void ScreenLoad::OnBtnTapToPlayClick() {
    OnHide();
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowScreen<ScreenHome>();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicBG();
}

}  // namespace lb
