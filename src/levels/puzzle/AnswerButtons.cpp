// The answer-button levels.
#include "levels/puzzle/AnswerButtons.h"

#include "foundation/GameUltility.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace lb {

namespace {

// Wires answer buttons to right and wrong handlers and plays a shared pulse on the wrong mark. A
// right press starts the win sequence; a wrong press shows the mark, and the pulse's completion
// callback hides it again. Level_5 also locks its wrong buttons for the length of the pulse, so
// its callback has to unlock them, while the other levels accept further wrong presses and restart
// the pulse.
void SetInteractable(const std::vector<Ref<Button>>& buttons, bool on) {
    for (const Ref<Button>& b : buttons)
        if (b) b->interactable = on;
}

void Hide(const Ref<GameObject>& g) {
    if (g) g->SetActive(false);
}

}  // namespace

// Without a mark it returns at once and onComplete is not called, so callers must not rely on the
// callback in that case.
void PulseWrongMark(GameObject* mark, Action<> onComplete) {
    if (!mark) return;
    Transform* tf = mark->transform();
    mark->SetActive(true);
    // A pulse may still be running when a wrong button is pressed again. It is killed before the
    // scale is reset, otherwise the old tween would go on changing the scale under the new one.
    Tweens::Kill(tf, false);
    tf->SetLocalScale(Vec3::One());
    GameUltility::PlayPulse(tf, std::move(onComplete));
}

void Level_5::Reflect(FieldsOf<Level_5>& f) {
    f.Field("btnRight", &Level_5::btnRight)
        .Field("btnWrongList", &Level_5::btnWrongList)
        .Field("tfWrong", &Level_5::tfWrong);
}

void Level_5::OnInit() {
    LevelItem::OnInit();
    if (Button* right = btnRight.Get())
        right->onClick.Add(Action<>::Bind(this, [this] { OnBtnRightClick(); }));
    for (std::size_t i = 0; i < btnWrongList.size(); ++i) {
        // The index is copied into each handler because i changes as the loop runs. Empty entries
        // are skipped but still counted, so the index matches the button's place in btnWrongList.
        const int index = int(i);
        if (Button* wrong = btnWrongList[i].Get())
            wrong->onClick.Add(Action<>::Bind(this, [this, index] { OnBtnWrongClick(index); }));
    }
}

void Level_5::OnBtnRightClick() {
    RunWinSequence();
    PlayOnce(AudioType::CLICK_RIGHT);
}

void Level_5::OnBtnWrongClick(int index) {
    // Locked before the mark moves, so a second wrong press cannot pull the mark to another button
    // in mid-pulse. The right button is not locked and can still win meanwhile.
    SetInteractable(btnWrongList, false);
    GameObject* mark = tfWrong.Get();
    const Button* pressed = btnWrongList[std::size_t(index)].Get();
    if (mark && pressed) mark->transform()->SetPosition(pressed->transform()->position());
    PulseWrongMark(mark, Action<>(this, &Level_5::OnTfWrongScaleDone));
    PlayOnce(AudioType::CLICK_WRONG);
}

void Level_5::OnTfWrongScaleDone() {
    SetInteractable(btnWrongList, true);
    Hide(tfWrong);
}

void Level_32::Reflect(FieldsOf<Level_32>& f) {
    f.Field("btnRight", &Level_32::btnRight)
        .Field("btnWrongList", &Level_32::btnWrongList)
        .Field("tfWrong", &Level_32::tfWrong);
}

void Level_32::OnInit() {
    LevelItem::OnInit();
    if (Button* right = btnRight.Get())
        right->onClick.Add(Action<>::Bind(this, [this] { OnBtnRightClick(); }));
    for (const Ref<Button>& wrong : btnWrongList)
        if (wrong) wrong->onClick.Add(Action<>(this, &Level_32::OnBtnWrongClick));
}

void Level_32::OnBtnRightClick() {
    PlayOnce(AudioType::CLICK_RIGHT);
    RunWinSequence();
}

void Level_32::OnBtnWrongClick() {
    PlayOnce(AudioType::CLICK_WRONG);
    PulseWrongMark(tfWrong.Get(), Action<>(this, &Level_32::OnTfWrongScaleDone));
}

void Level_32::OnTfWrongScaleDone() {
    Hide(tfWrong);
}

void Level_28::Reflect(FieldsOf<Level_28>& f) {
    f.Field("btnRightList", &Level_28::btnRightList)
        .Field("tfDone", &Level_28::tfDone)
        .Field("tfWrong", &Level_28::tfWrong)
        .Field("btnWrong", &Level_28::btnWrong);
}

void Level_28::OnInit() {
    LevelItem::OnInit();
    for (const Ref<Button>& right : btnRightList)
        if (right) right->onClick.Add(Action<>(this, &Level_28::OnBtnRightClick));
    if (Button* wrong = btnWrong.Get()) wrong->onClick.Add(Action<>(this, &Level_28::OnBtnWrongClick));
}

void Level_28::OnBtnRightClick() {
    // The whole list is switched off, not just the pressed button, because any other right button
    // would start the win sequence again.
    SetInteractable(btnRightList, false);
    if (tfDone) tfDone->SetActive(true);
    PlayOnce(AudioType::CLICK_RIGHT);
    RunWinSequence();
}

void Level_28::OnBtnWrongClick() {
    PulseWrongMark(tfWrong.Get(), Action<>(this, &Level_28::OnTfWrongScaleDone));
    PlayOnce(AudioType::CLICK_WRONG);
}

void Level_28::OnTfWrongScaleDone() {
    Hide(tfWrong);
}

}  // namespace lb
