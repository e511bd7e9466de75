// ScreenGame: the screen every level is played on: title, brain counter, the eight buttons, the cover that
// fades when a level starts, the plain background and the done mark.
#pragma once

#include <array>
#include <utility>

#include "foundation/Observer.h"
#include "platform/math/Vector.h"
#include "ui/ScreenBase.h"

namespace lb {

class Button;
class Image;
class Label;
class Transform;

class ScreenGame : public ScreenBase {
public:
    LB_OBJECT(ScreenGame, ScreenBase)
    static void Reflect(FieldsOf<ScreenGame>& f);

    static constexpr int kTipPrice = 50;
    static constexpr int kSkipPrice = 100;
    static constexpr int kFreeBrains = 1000;
    static constexpr float kCoverSeconds = 1.0f;

    Ref<Button> btnReset, btnHome, btnBack, btnBrain, btnTip, btnSkip, btnAddBrain, btnShop;
    Ref<Label> tmpBrain;
    Ref<Label> tmpLevel;
    Ref<Image> imgCover;
    /// The level started through this screen.
    int level = 0;
    /// The tip button's faces: advert, brain price.
    Ref<GameObject> tipViewAdGO, tipBrainGO;
    /// The skip button's advert face, with its "(n/2)" counter, and its brain-price face.
    Ref<GameObject> skipViewAdGO;
    Ref<Label> tmpNumberAdToSkip;
    Ref<GameObject> skipBrainGO;
    /// Shown while no level is visible; its colour follows the level's background.
    Ref<Image> imgBg;
    /// The done mark that levels pulse when solved.
    Ref<Transform> tfDone;
    EventCallback updateBrainHandle, onDoneGameHandle;
    bool isShowingCover = false;
    bool isLoadDone = false;
    Action<> callback;

    /// The registered game screen; none without a screen manager.
    static ScreenGame* Current();

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

    void PlayLevel(int level);
    void IsInteractable(bool isCanClick);
    /// Opaque cover, fading out over 1 s.
    void ShowCover();
    /// Runs `callback` at the end of the fade, or at once when none runs.
    void HideCover(Action<> callback);
    void SetBgColor(Color color);
    void ShowBg(bool isShow);
    void UpdateNumberAdToSkip();

    void OnBtnResetClick();
    void OnBtnHomeClick();
    void OnBtnBackClick();
    void OnBtnBrainClick();
    void OnBtnTipClick();
    void OnBtnSkipClick();
    void OnBtnAddBrainClick();
    void OnBtnShopClick();
    /// The back action does what the back button does, and nothing while the button takes no clicks (the
    /// win, a skip or a restart blocks it).
    void OnBack() override;

private:
    /// The flow has a live level; tip and skip charge for nothing else.
    static bool HasLiveLevel();
    int GetHighestLevel() const;
    void UpdateBrainText();
    void UpdateBottomButtonsUI();
    void OnCoverFaded();
    using ButtonHandler = std::pair<Ref<Button>*, void (ScreenGame::*)()>;
    /// The eight buttons with their click handlers.
    std::array<ButtonHandler, 8> Buttons();
    void OnBrainUpdate(EventParam param);
    void OnBlockClick(EventParam param);
};

}  // namespace lb
