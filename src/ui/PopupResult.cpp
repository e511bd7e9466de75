// The result popup.
#include "ui/PopupResult.h"

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace lb {

void PopupResult::Reflect(FieldsOf<PopupResult>& f) {
    f.Field("btnNext", &PopupResult::btnNext)
        .Field("btnAds75Brains", &PopupResult::btnAds75Brains)
        .Field("btnLike", &PopupResult::btnLike)
        .Field("btnDislike", &PopupResult::btnDislike)
        .Field("tmpBrainReward", &PopupResult::tmpBrainReward)
        .Field("tmpContent", &PopupResult::tmpContent)
        .Field("objReward", &PopupResult::objReward);
}

void PopupResult::OnInit() {}
void PopupResult::SetResult(bool, bool) {}
void PopupResult::OnBtnNextClick() {}
void PopupResult::OnBtnAds75BrainsClick() {}
void PopupResult::OnBtnLikeClick() {}
void PopupResult::OnBtnDislikeClick() {}

}  // namespace lb
