// The game screen.
#include "ui/ScreenGame.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lb {

void ScreenGame::Reflect(FieldsOf<ScreenGame>& f) {
    f.Field("btnReset", &ScreenGame::btnReset)
        .Field("btnHome", &ScreenGame::btnHome)
        .Field("btnBack", &ScreenGame::btnBack)
        .Field("btnBrain", &ScreenGame::btnBrain)
        .Field("btnTip", &ScreenGame::btnTip)
        .Field("btnSkip", &ScreenGame::btnSkip)
        .Field("btnAddBrain", &ScreenGame::btnAddBrain)
        .Field("btnShop", &ScreenGame::btnShop)
        .Field("tmpBrain", &ScreenGame::tmpBrain)
        .Field("tmpLevel", &ScreenGame::tmpLevel)
        .Field("imgCover", &ScreenGame::imgCover)
        .Field("tipViewAdGO", &ScreenGame::tipViewAdGO)
        .Field("tipBrainGO", &ScreenGame::tipBrainGO)
        .Field("skipViewAdGO", &ScreenGame::skipViewAdGO)
        .Field("tmpNumberAdToSkip", &ScreenGame::tmpNumberAdToSkip)
        .Field("skipBrainGO", &ScreenGame::skipBrainGO)
        .Field("imgBg", &ScreenGame::imgBg)
        .Field("tfDone", &ScreenGame::tfDone);
}

void ScreenGame::OnInit() {}
void ScreenGame::OnShow() { ScreenBase::OnShow(); }
void ScreenGame::OnHide() { ScreenBase::OnHide(); }
void ScreenGame::PlayLevel(int) {}
void ScreenGame::IsInteractable(bool) {}
void ScreenGame::ShowCover() {}
void ScreenGame::HideCover(Action<>) {}
void ScreenGame::SetBgColor(Color) {}
void ScreenGame::ShowBg(bool) {}
void ScreenGame::UpdateNumberAdToSkip() {}
void ScreenGame::OnBtnResetClick() {}
void ScreenGame::OnBtnHomeClick() {}
void ScreenGame::OnBtnBackClick() {}
void ScreenGame::OnBtnBrainClick() {}
void ScreenGame::OnBtnTipClick() {}
void ScreenGame::OnBtnSkipClick() {}
void ScreenGame::OnBtnAddBrainClick() {}
void ScreenGame::OnBtnShopClick() {}
int ScreenGame::GetHighestLevel() const { return 0; }
void ScreenGame::UpdateBrainText() {}
void ScreenGame::UpdateBottomButtonsUI() {}
void ScreenGame::OnCoverFaded() {}

}  // namespace lb
