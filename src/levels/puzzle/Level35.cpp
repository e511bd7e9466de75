// The number pad.
#include "levels/puzzle/Level35.h"

#include <string>

#include "levels/dragdrop/LevelSounds.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace lb {

// Runs a number pad that fills answer slots in list order and judges them together when the answer
// button is pressed. OnInit gives each pad button a listener carrying its index and empties the
// slots. A press goes through OnChoiseNumber to the first slot marked empty, and the slot's Fill
// and Empty keep its number, flag and label in step.
void Level_15_Answer::Reflect(FieldsOf<Level_15_Answer>& f) {
    f.Field("tmpNumber", &Level_15_Answer::tmpNumber).Field("rightNumber", &Level_15_Answer::rightNumber);
}

void Level_15_Answer::Fill(int number) {
    currentNumber = number;
    isEmpty = false;
    RefreshLabel();
}

void Level_15_Answer::Empty() {
    currentNumber = -1;
    isEmpty = true;
    RefreshLabel();
}

void Level_15_Answer::RefreshLabel() {
    if (Label* label = tmpNumber.Get())
        label->SetText(isEmpty ? std::string() : std::to_string(currentNumber));
}

void Level_35::Reflect(FieldsOf<Level_35>& f) {
    f.Field("btnList", &Level_35::btnList)
        .Field("answerList", &Level_35::answerList)
        .Field("btnAnswer", &Level_35::btnAnswer)
        .Field("btnClear", &Level_35::btnClear);
}

void Level_35::OnInit() {
    LevelItem::OnInit();
    for (std::size_t i = 0; i < btnList.size(); ++i) {
        // Each listener copies its own number, as the loop variable is gone by the time of a
        // press. An unset entry still uses up its index, so the button at index 7 enters 7
        // regardless.
        const int number = int(i);
        if (Button* button = btnList[i].Get())
            button->onClick.Add(Action<>::Bind(this, [this, number] { OnChoiseNumber(number); }));
    }
    for (const Ref<Level_15_Answer>& slot : answerList)
        if (slot) slot->Empty();
    if (Button* clear = btnClear.Get()) {
        clear->onClick.Clear();
        clear->onClick.Add(Action<>(this, &Level_35::OnClear));
    }
    if (Button* answer = btnAnswer.Get()) {
        answer->onClick.Clear();
        // The call in the lambda is virtual, so a derived level's OnAnswer runs without being
        // wired again.
        answer->onClick.Add(Action<>::Bind(this, [this] { OnAnswer(); }));
    }
}

void Level_35::OnChoiseNumber(int number) {
    for (const Ref<Level_15_Answer>& slot : answerList) {
        if (slot && slot->isEmpty) {
            slot->Fill(number);
            // Without this return one press would fill all the empty slots. Pressing 2 on the
            // slots 4, empty, empty gives 4, 2, empty.
            return;
        }
    }
}

void Level_35::OnClear() {
    for (const Ref<Level_15_Answer>& slot : answerList)
        if (slot) slot->Empty();
}

void Level_35::OnAnswer() {
    for (const Ref<Level_15_Answer>& slot : answerList) {
        // An empty slot holds -1, so a half-filled answer fails against a rightNumber of 0 or
        // more. Unset slots are passed over.
        if (slot && slot->rightNumber != slot->currentNumber) {
            PlayOnce(AudioType::CLICK_WRONG);
            return;
        }
    }
    PlayOnce(AudioType::CLICK_RIGHT);
    RunWinSequence();
}

}  // namespace lb
