// PopupResult: opens after a win with the congratulation, the first-pass reward, next, 75-brains and the
// like and dislike buttons.
#pragma once

#include "ui/PopupBase.h"

namespace lb {

class Button;
class Label;

class PopupResult : public PopupBase {
public:
    LB_OBJECT(PopupResult, PopupBase)
    static void Reflect(FieldsOf<PopupResult>& f);

    Ref<Button> btnNext, btnAds75Brains, btnLike, btnDislike;
    Ref<Label> tmpBrainReward;
    Ref<Label> tmpContent;
    /// The reward panel, shown only on a first pass.
    Ref<GameObject> objReward;
    /// The player's rating: 1 like, 0 dislike, -1 none.
    int amount = -1;
    bool is75BrainsClick = false;

    void OnInit() override;
    /// At the moment of the win, while the popup is still hidden.
    void SetResult(bool isWin, bool isReward);

    void OnBtnNextClick();
    void OnBtnAds75BrainsClick();
    void OnBtnLikeClick();
    void OnBtnDislikeClick();
    /// The result has no close: the back action leaves it open.
    void OnBack() override {}
};

}  // namespace lb
