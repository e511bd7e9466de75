// The level contract.
#include "core/LevelItem.h"

#include "core/LevelIdentify.h"
#include "core/LevelManager.h"
#include "input/InputHandler.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FillScreen.h"
#include "platform/ui/Image.h"
#include "ui/ScreenGame.h"

namespace lb {

void LevelIdentify::Reflect(FieldsOf<LevelIdentify>& f) {
    f.Field("level", &LevelIdentify::level).Field("gameMode", &LevelIdentify::gameMode);
}

void LevelItem::Reflect(FieldsOf<LevelItem>& f) {
    f.Field("inputHandler", &LevelItem::inputHandler)
        .Field("canvas", &LevelItem::canvas)
        .Field("imgBg", &LevelItem::imgBg)
        .Field("identify", &LevelItem::identify)
        .Field("isUiGame", &LevelItem::isUiGame);
}

void LevelItem::OnInit() {
    if (InputHandler* handler = inputHandler.Get()) {
        handler->OnInit(this);
        handler->isActive = true;
    }
    if (Canvas* own = canvas.Get()) {
        LevelManager* flow = LevelManager::Instance();
        own->worldCamera = flow ? flow->uiCam : nullptr;
    }
    if (Image* background = imgBg.Get()) {
        if (ScreenGame* game = ScreenGame::Current()) game->SetBgColor(background->color);
        // On a wide screen the level's background also fills the strips beside the portrait play area.
        if (!background->GetComponent<FillScreen>()) background->gameObject()->AddComponent<FillScreen>();
    }
}

bool LevelItem::CheckLevel(GameMode gameMode, int level) {
    if (!identify) identify = gameObject()->GetComponent<LevelIdentify>();
    return identify && identify->CheckLevel(gameMode, level);
}

void LevelItem::SetActiveInput(bool isActive) {
    if (InputHandler* handler = inputHandler.Get()) handler->isActive = isActive;
}

}  // namespace lb
