// The test level.
#include "levels/test/TestLevel.h"

#include "core/LevelManager.h"
#include "foundation/GameUltility.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "ui/ScreenGame.h"

namespace lb {

namespace {

void Win() {
    if (LevelManager* flow = LevelManager::Instance()) flow->OnWin();
}

}  // namespace

void TestLevel::Reflect(FieldsOf<TestLevel>& f) {
    f.Field("btnWin", &TestLevel::btnWin).Field("btnLose", &TestLevel::btnLose);
}

void TestLevel::OnInit() {
    LevelItem::OnInit();
    ++initCount;
    if (btnWin) btnWin->onClick.Add(Action<>(this, &TestLevel::OnBtnWinClick));
    if (btnLose) btnLose->onClick.Add(Action<>(this, &TestLevel::OnBtnLoseClick));
}

void TestLevel::OnBtnWinClick() {
    ScreenGame* game = ScreenGame::Current();
    GameUltility::DoScaleYoyo(game ? game->tfDone.Get() : nullptr, Action<>(&Win));
    if (!game || !game->tfDone) Win();
}

void TestLevel::OnBtnLoseClick() {
    if (LevelManager* flow = LevelManager::Instance()) flow->OnLose();
}

void RegisterTestLevels(TypeRegistry& registry) {
    registry.Add<TestLevel>();
}

}  // namespace lb
