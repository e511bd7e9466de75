// The rescue levels' countdown.
#include "levels/rescue/Level20.h"

#include <charconv>

#include "levels/dragdrop/LevelSounds.h"
#include "levels/rescue/DynamicObject.h"
#include "levels/rescue/SgGirl.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace lb {

// Runs a level that is won by lasting until the countdown ends. StartLevel sets the hazards going,
// starts the countdown and closes the input, in that order; IWin looks at the girl only when the
// time is up, so her death does not stop the clock.
void Level_20::Reflect(FieldsOf<Level_20>& f) {
    f.Field("winTime", &Level_20::winTime)
        .Field("dynamicObjectList", &Level_20::dynamicObjectList)
        .Field("girl", &Level_20::girl)
        .Field("tmpTime", &Level_20::tmpTime);
}

std::string Level_20::TimeText(float seconds) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    const auto end = std::to_chars(text, text + sizeof text, seconds).ptr;
    return std::string(text, end);
}

void Level_20::StartLevel() {
    for (const Ref<GameObject>& g : dynamicObjectList)
        if (g)
            if (auto* dynamic = g->GetComponent<DynamicObject>()) dynamic->Active();
    StartCoroutine(IWin());
    SetActiveInput(false);
}

void Level_20::ShowTime(const std::string& text) {
    if (Label* label = tmpTime.Get()) label->SetText(text);
}

Coroutine Level_20::IWin() {
    float t = winTime;
    ShowTime(TimeText(t));
    // Time goes in whole seconds: a winTime of 2.5 shows 2.5, 1.5 and 0.5 and ends after 3 s. At
    // zero or below there is no wait.
    while (t > 0) {
        ShowTime(TimeText(t));
        co_await WaitForSeconds(1);
        t -= 1;
    }
    ShowTime("");
    Sg_girl* character = girl.Get();
    // A level without a girl is won by time alone.
    if (character && character->isDead) co_return;
    if (character) character->OnWin();
    PlayOnce(AudioType::CLICK_RIGHT);
    RunWinSequence();
}

void Level_1_Sg::Reflect(FieldsOf<Level_1_Sg>& f) {
    f.Field("handTut", &Level_1_Sg::handTut).Field("objLine", &Level_1_Sg::objLine);
}

void Level_1_Sg::StartLevel() {
    Level_20::StartLevel();
    if (handTut) handTut->SetActive(false);
    if (objLine) objLine->SetActive(false);
}

}  // namespace lb
