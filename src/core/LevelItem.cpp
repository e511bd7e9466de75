// The level contract.
#include "core/LevelItem.h"

#include "core/LevelIdentify.h"
#include "core/LevelManager.h"
#include "foundation/GameUltility.h"
#include "input/InputHandler.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FillScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/ScreenGame.h"

namespace lb {

// Links a live level copy to the flow controller. OnInit wires the copy's input, canvas and
// background; Win and Lose then pass its verdict on through FlowPlaying, which drops it unless
// this copy is the one being played. The static accessors read the controller's state and fall
// back to null, or to main for the mode, when there is no controller.
void LevelIdentify::Reflect(FieldsOf<LevelIdentify>& f) {
    f.Field("level", &LevelIdentify::level).Field("gameMode", &LevelIdentify::gameMode);
}

void LevelItem::Reflect(FieldsOf<LevelItem>& f) {
    f.Field("inputHandler", &LevelItem::inputHandler)
        .Field("canvas", &LevelItem::canvas)
        .Field("imgBg", &LevelItem::imgBg)
        .Field("identify", &LevelItem::identify)
        .Field("isUiGame", &LevelItem::isUiGame)
        .Field("playArea", &LevelItem::playArea);
}

void LevelItem::OnInit() {
    // The handler learns its level before its input is switched on, so no touch reaches it without
    // an owner.
    if (InputHandler* handler = inputHandler.Get()) {
        handler->OnInit(this);
        handler->isActive = true;
    }
    if (Canvas* own = canvas.Get()) own->worldCamera = UiCamera();
    if (Image* background = imgBg.Get()) {
        if (ScreenGame* game = ScreenGame::Current()) game->SetBgColor(background->color);
        // On a wide screen the level's background also fills the strips beside the portrait play area.
        if (!background->GetComponent<FillScreen>()) background->gameObject()->AddComponent<FillScreen>();
    }
}

bool LevelItem::CheckLevel(GameMode gameMode, int level) {
    // The component found is kept for later calls; if the object has none, each call searches
    // again and gives false.
    if (!identify) identify = gameObject()->GetComponent<LevelIdentify>();
    return identify && identify->CheckLevel(gameMode, level);
}

void LevelItem::SetActiveInput(bool isActive) {
    if (InputHandler* handler = inputHandler.Get()) handler->isActive = isActive;
}

LevelItem* LevelItem::Of(const Component* part) {
    // The walk starts at the part's own object, so a component beside the LevelItem finds it too,
    // and the nearest level wins when levels are nested.
    for (const GameObject* g = part ? part->gameObject() : nullptr; g; g = g->parent())
        if (auto* level = g->GetComponent<LevelItem>()) return level;
    return nullptr;
}

namespace {

/// The flow controller, when `copy` is the level it is playing.
LevelManager* FlowPlaying(const LevelItem* copy) {
    LevelManager* flow = LevelManager::Instance();
    // Compares identity, not level number: after a restart the old copy and the new one are both
    // level 5, say, yet only the new one passes.
    return flow && flow->levelItem.Get() == copy ? flow : nullptr;
}

}  // namespace

void LevelItem::Win() {
    if (LevelManager* flow = FlowPlaying(this)) flow->OnWin();
}

void LevelItem::Lose() {
    if (LevelManager* flow = FlowPlaying(this)) flow->OnLose();
}

void LevelItem::RunWinSequence() {
    ScreenGame* game = ScreenGame::Current();
    Transform* done = game ? game->tfDone.Get() : nullptr;
    // Bound to this copy: once it is gone, the pulse's end calls nothing.
    GameUltility::DoScaleYoyo(done, Action<>(this, &LevelItem::Win));
    // Without a done mark there is no pulse to wait for, so the win is given directly.
    if (!done) Win();
}

const RectTransform* LevelItem::PlayArea() const {
    // The level's own area wins even when isUiGame is false; the flag matters only for borrowing
    // the game's area.
    if (playArea) return playArea.Get();
    const LevelManager* flow = LevelManager::Instance();
    return isUiGame && flow ? flow->playArea.Get() : nullptr;
}

GameMode LevelItem::PlayedMode() {
    const LevelManager* flow = LevelManager::Instance();
    return flow ? flow->gameMode : GameMode::main;
}

Canvas* LevelItem::MainCanvas() {
    const LevelManager* flow = LevelManager::Instance();
    return flow ? flow->canvas.Get() : nullptr;
}

Camera* LevelItem::UiCamera() {
    const LevelManager* flow = LevelManager::Instance();
    return flow ? flow->uiCam.Get() : nullptr;
}

}  // namespace lb
