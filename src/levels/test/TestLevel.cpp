// The test level.
#include "levels/test/TestLevel.h"

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"

namespace lb {

// Ties two optional buttons to the outcomes of the base level. The base OnInit runs before the
// handlers are added; the win button then starts the base class's sequence, while the lose button
// calls Lose directly.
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
    RunWinSequence();
}

void TestLevel::OnBtnLoseClick() {
    Lose();
}

void RegisterTestLevels(TypeRegistry& registry) {
    registry.Add<TestLevel>();
}

}  // namespace lb
